# Placeholder until the font generator exists.
set(HERSHEY_FONT_SOURCE "")
