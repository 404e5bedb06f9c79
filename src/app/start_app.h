#pragma once

// Starts the engine (start_engine) and hands the editor what its paste and copy ask of the layers
// above it: the conversions and the picture writers. Every program over the application layer
// calls it first thing in main, in place of start_engine; a second call changes nothing.
void start_app();
