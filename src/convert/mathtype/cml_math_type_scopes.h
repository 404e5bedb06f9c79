#pragma once

// The two scopes of the MathType reader's record readers: the place text a read past the end
// reports, and one level of nesting, capped so that outside data cannot nest without end.

#include "convert/mathtype/cml_math_type.h"
#include "convert/mathtype/mtef_reader.h"

class CMlMathType::PlaceScope {
 public:
  PlaceScope(CMlMathType& reader, const char* place) : reader_(reader), outer_(reader.place) { reader.place = place; }
  ~PlaceScope() { reader_.place = outer_; }
  PlaceScope(const PlaceScope&) = delete;
  PlaceScope& operator=(const PlaceScope&) = delete;

 private:
  CMlMathType& reader_;
  const char* outer_;
};

class CMlMathType::DepthScope {
 public:
  explicit DepthScope(CMlMathType& reader) : reader_(reader) {
    if (reader.depth >= mtef_max_depth) reader.ThrowIllegal();
    ++reader.depth;
  }
  ~DepthScope() { --reader_.depth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  CMlMathType& reader_;
};
