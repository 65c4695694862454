#ifndef FBD_MODEL_GLOBAL_H
#define FBD_MODEL_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(FBD_MODEL_LIBRARY)
#define FBD_MODEL_EXPORT Q_DECL_EXPORT
#else
#define FBD_MODEL_EXPORT Q_DECL_IMPORT
#endif

#endif // FBD_MODEL_GLOBAL_H
