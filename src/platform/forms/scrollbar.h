// Vertical scroll bars painted in bands a few pixels high, for the tall scroll bars of lists.
//
// The raster engine hands each fill of more than about a hundred spans (the groove and the edges
// of a tall scroll bar) to the worker threads of the global pool, and waits for them. On a
// machine whose idle processors wake slowly, that wait costs more than painting the whole bar,
// and it differs from one painting to the next. Each band is painted by the style into an image
// of its own height, which keeps every fill on this thread, and then drawn in its place: the
// picture is the one the style paints.
#pragma once

class QScrollBar;

namespace forms {

// Has `bar` painted in bands from now on (its style becomes a proxy of the application's).
void paintInBands(QScrollBar* bar);

} // namespace forms
