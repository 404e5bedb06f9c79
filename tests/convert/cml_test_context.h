#pragma once

#include "convert/tree/cml_conversion_context.h"

// The conversion the node tests write in: their parameter records are linked to it, and their
// checks read its report. One per test thread.
inline CMlConversionContext& test_context() {
  thread_local CMlConversionContext context;
  return context;
}

// The record linked to the test context.
template <typename Params>
Params linked(Params params) {
  params.context = &test_context();
  return params;
}

// The record linked to a context of the test's own (a conversion with preferences or a target).
template <typename Params>
Params linked(Params params, CMlConversionContext& context) {
  params.context = &context;
  return params;
}
