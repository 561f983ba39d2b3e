// clipgen: synthesises a sound clip from its recipe (assets/clips/*.clip)
// into a 16-bit mono WAV file. Run by the build.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "recipe.h"
#include "synth.h"
#include "wav.h"

int main(int argc, char** argv) {
    using namespace lullopy::clipgen;
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipgen RECIPE.clip OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string(argv[1]) + ": can't be read");
        std::ostringstream text;
        text << in.rdbuf();
        const Recipe recipe = parse_recipe(text.str());
        write_wav(argv[2], recipe.rate, synthesise(recipe));
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "clipgen: %s: %s\n", argv[1], e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clipgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
