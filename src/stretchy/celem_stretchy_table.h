#pragma once

// Hands the stretchy symbols' behaviours, by code, to the model's lookup.
void register_stretchy_table();
