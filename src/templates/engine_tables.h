#pragma once

// Hands the model what it takes from the folders above it: the behaviours of templates and
// stretchy symbols, the text reader's "\T" and "\V" commands and the row gaps beside templates.
// Every program that uses the engine calls it once at start; a second call changes nothing.
void register_engine_tables();

// The template behaviours by id (celem_template_table.cpp).
void register_template_table();
