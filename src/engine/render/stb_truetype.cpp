// The font library's code, in a file of its own so that the browser's build can compile it for size while the
// font's baking, which fills a 4 MB atlas, keeps the frame's level.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
