// A program over the engine that forgets to call start_engine(): opening a document must stop it
// with a message naming start_engine, not read the document with every template skipped.

#include <string>

#include "editing/ceqn_document_file.h"

int main() {
  std::string error;
  load_document(VELMORANT_TEST_DATA "/tools/x_plus_one.qjf", error);
  return 0;
}
