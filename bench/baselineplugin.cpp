#include "baselineplugin.h"

BaselinePlugin::BaselinePlugin(QObject *parent) : QObject(parent) { }

BaselinePlugin::~BaselinePlugin() = default;
