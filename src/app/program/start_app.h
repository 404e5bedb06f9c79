#pragma once

#include <thread>

// Starts the engine (start_engine) and hands the editor what its paste and copy ask of the layers
// above it: the conversions and the picture writers. Every program over the application layer
// calls it first thing in main, in place of start_engine; a second call changes nothing.
void start_app();

// Loads the XML module (tens of milliseconds) on a thread of its own, so that the first MathML
// read of a window does not wait for it; the thread is joined when the returned handle goes.
std::jthread preload_xml_module();
