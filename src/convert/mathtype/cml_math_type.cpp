#include "convert/mathtype/cml_math_type.h"

#include "convert/tree/cml_report.h"

namespace {

constexpr int illegal_mathtype_data = 13;

}  // namespace

bool CMlMathType::ReadData(const unsigned char*, std::size_t) {
  ReportConverterError(illegal_mathtype_data, "CMlMathType::ReadData");
  return false;
}
