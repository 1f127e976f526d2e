// Must not compile: words for the catalogues made from characters known only
// at run time, which no catalogue could hold.
#include "texts/screen_text.h"

korvix::ScreenText wordsMadeAtRunTime(char first) {
    const char source[] = {first, '\0'};
    return korvix::ScreenText::words("Probe", source);
}
