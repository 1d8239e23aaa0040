#pragma once
// Registers the native sides of the platform plugins with the engine, once per window.

#include "engine/plugin_registry.h"

void RegisterGeneratedPlugins(engine::PluginRegistry *registry);
