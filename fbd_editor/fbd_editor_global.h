#ifndef FBD_EDITOR_GLOBAL_H
#define FBD_EDITOR_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(FBD_EDITOR_LIBRARY)
#define FBD_EDITOR_EXPORT Q_DECL_EXPORT
#else
#define FBD_EDITOR_EXPORT Q_DECL_IMPORT
#endif

#endif // FBD_EDITOR_GLOBAL_H
