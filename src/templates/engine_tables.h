#pragma once

// Starts the engine: hands the model what it takes from the folders above it (the behaviours of
// templates and stretchy symbols, the text reader's "\T" and "\V" commands and the row gaps
// beside templates), and has the C library keep freed memory for reuse. Every program that uses the engine calls it first thing in main (programs
// over the application layer call start_app, which calls it); a second call changes nothing.
void start_engine();

// The template behaviours by id (celem_template_table.cpp).
void register_template_table();
