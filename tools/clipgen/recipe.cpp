/*
 * Turns the text of a clip recipe into a Recipe, one line at a time. Each line loses its comment,
 * is split into a setting name and numbers, and is checked against the expected count and the
 * setting's own range before it is stored. Checks that involve several settings run after the last
 * line, because settings may come in any order.
 */
#include "recipe.h"

#include <cmath>
#include <map>
#include <sstream>

namespace lullopy::clipgen {

namespace {

// How many numbers each setting takes.
const std::map<std::string, size_t> kArity = {
    {"rate", 1},  {"length", 1}, {"attack", 1}, {"fade", 1},    {"gain", 1},
    {"pitch", 1}, {"glide", 2},  {"wobble", 3}, {"partial", 3}, {"noise", 3},
};

}  // namespace

Recipe parse_recipe(const std::string& text) {
    Recipe recipe;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        const auto arity = kArity.find(key);
        if (arity == kArity.end()) throw RecipeError(where + "unknown setting '" + key + "'");
        std::vector<double> v;
        std::string word;
        while (words >> word) {
            size_t used = 0;
            double value = 0;
            try {
                value = std::stod(word, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // used is how much of the word stod understood: "12abc" gives 2 of 5 characters and is
            // refused. A word it can't convert leaves 0, which never equals the word's length.
            if (used != word.size() || !std::isfinite(value) || value < 0) {
                throw RecipeError(where + "'" + word + "' is not a number of zero or more");
            }
            v.push_back(value);
        }
        // From here on v holds exactly as many numbers as the setting needs, so the branches below
        // index it unchecked.
        if (v.size() != arity->second) {
            throw RecipeError(where + key + " takes " + std::to_string(arity->second) +
                              " number(s)");
        }
        // A repeated setting overwrites the earlier value; only partial adds to a list.
        if (key == "rate") {
            if (v[0] < 8000 || v[0] > 192000 || v[0] != std::floor(v[0])) {
                throw RecipeError(where + "rate must be a whole number from 8000 to 192000");
            }
            recipe.rate = static_cast<int>(v[0]);
        } else if (key == "length") {
            if (v[0] <= 0 || v[0] > 60)
                throw RecipeError(where + "length must be above 0 and at most 60 seconds");
            recipe.length = v[0];
        } else if (key == "attack") {
            recipe.attack = v[0];
        } else if (key == "fade") {
            recipe.fade = v[0];
        } else if (key == "gain") {
            if (v[0] <= 0 || v[0] > 1)
                throw RecipeError(where + "gain must be above 0 and at most 1");
            recipe.gain = v[0];
        } else if (key == "pitch") {
            recipe.pitch = v[0];
        } else if (key == "glide") {
            recipe.glide_start = v[0];
            recipe.glide_time = v[1];
        } else if (key == "wobble") {
            // The pitch is multiplied by 1 plus depth times a sine, so a depth of 1.2 would reach
            // -0.2.
            if (v[0] >= 1)
                throw RecipeError(where + "a wobble deeper than 1 would run the pitch backwards");
            recipe.wobble_depth = v[0];
            recipe.wobble_rate = v[1];
            recipe.wobble_decay = v[2];
        } else if (key == "partial") {
            // The synthesiser divides time by this decay, so zero can't be allowed.
            if (v[2] <= 0) throw RecipeError(where + "a partial's decay must be above 0");
            recipe.partials.push_back({v[0], v[1], v[2]});
        } else if (key == "noise") {
            if (v[1] <= 0 || v[2] <= 0)
                throw RecipeError(where + "noise needs a decay and a cutoff above 0");
            recipe.noise_amplitude = v[0];
            recipe.noise_decay = v[1];
            recipe.noise_cutoff = v[2];
        }
    }
    // Length starts at 0 and accepted values are above it, so 0 here means it was never set.
    if (recipe.length <= 0) throw RecipeError("the recipe has no length");
    if (recipe.partials.empty() && recipe.noise_amplitude <= 0)
        throw RecipeError("the recipe makes no sound");
    // A recipe of noise alone may leave the pitch out.
    if (!recipe.partials.empty() && recipe.pitch <= 0)
        throw RecipeError("partials need a pitch above 0");
    // The defaults count as well: 0.002 + 0.05 means a 0.04 second clip needs a shorter fade.
    if (recipe.attack + recipe.fade > recipe.length)
        throw RecipeError("attack and fade are longer than the clip");
    return recipe;
}

}  // namespace lullopy::clipgen
