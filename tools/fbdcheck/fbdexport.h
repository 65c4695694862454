#ifndef FBDEXPORT_H
#define FBDEXPORT_H

// fbdcheck FILE --export OUT.svg|png|pdf [--pou NAME] [--body NAME]: draws
// a diagram in FILE as the editor shows it into OUT, without a display (the
// offscreen platform when none is set): the body the editor opens, the named
// POU's, action's or transition's, or with a '%' in OUT every FBD body into
// a file of its own, the '%' replaced by the body's name. Only this needs the GUI libraries'
// application object, so it runs before fbdcheck makes its own. Returns the exit status: 0 written,
// 1 FILE or OUT failed, 2 bad command line; -1 when the arguments ask for
// no export.
int fbdExport(int argc, char *argv[]);

#endif // FBDEXPORT_H
