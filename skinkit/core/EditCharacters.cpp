#include "EditCharacters.h"

bool EditTakesCharacter(bool hexOnly, uint32_t code)
{
    if (!hexOnly)
        return true;
    if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'f') ||
        (code >= 'A' && code <= 'F'))
        return true;
    return code == kEditCharBackspace || code == kEditCharCopy || code == kEditCharPaste ||
           code == kEditCharCut;
}
