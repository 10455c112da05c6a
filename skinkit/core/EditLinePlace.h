// Where a skinned edit box shows its line of text: in the middle of the box. Apart from the
// platform so that the arithmetic is tested on its own.
#pragma once

// Rows [Top, Bottom) of the box's coordinates.
struct EditLineBand {
    int Top;
    int Bottom;
};

// The band of `lineHeight` rows centred in the box [boxTop, boxBottom) (one row nearer the top
// when the rest is odd), kept within [clientTop, clientBottom), what the edit control leaves
// inside its own borders. A box no taller than a line, or no line, keeps the whole client band.
EditLineBand CentredEditLine(int boxTop, int boxBottom, int clientTop, int clientBottom,
                             int lineHeight);
