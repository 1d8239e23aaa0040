/*
 * Holds the static engine whose pointers ViewController sets and clears.
 */
#include "engine/engine.h"

namespace engine {

namespace {
Engine g_engine;
}

Engine *Engine::instance() { return &g_engine; }

}  // namespace engine
