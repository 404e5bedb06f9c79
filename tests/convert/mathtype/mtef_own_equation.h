#pragma once

// One MTEF equation as the program keeps it after opening the own text a road wrote, in a form that
// compares the two MTEF roads: the saved content with what the roads may write their own way left
// out: the attribute lists (the direct road writes type sizes and style numbers, the tree point
// sizes, style bits and nudges) and the splits they make in runs of characters (a code-page
// character beyond ASCII is in a run or a Unicode element of its own by them), the fence
// template's sub-value, line ends, and a line box around all that stands at the top level. Shared by the tests and the fuzz target of the direct road.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceqn.h"
#include "platform/cp1252.h"

// Where the group that opens at text[open] closes, or npos.
inline std::size_t mtef_group_end(std::string_view text, std::size_t open) {
  int level = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++level;
    } else if (text[i] == '}' && --level == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The document as the program saves it after opening the own text; empty when it does not read.
inline std::string mtef_saved_document(const std::string& document) {
  std::string copy = document;
  mybufferinputstream stream(copy.data(), static_cast<std::uint32_t>(copy.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return {};
  ceqn equation;
  equation.set_root(std::move(root));
  ceqn_export_mgr writer;
  mystring saved;
  if (!writer.write_document(equation, saved)) return {};
  return std::string(saved.view());
}

// The text with each code-page byte beyond ASCII in a run of characters written as the Unicode
// element the saved document gives that character alone: whether it stays in the run hangs on
// the attribute lists of its neighbours.
inline std::string mtef_code_page_bytes_apart(std::string_view text) {
  constexpr std::string_view run = "\\C(";
  std::string out;
  bool in_run = false;
  for (std::size_t i = 0; i < text.size();) {
    if (!in_run && text.substr(i, run.size()) == run) {
      in_run = true;
      out += run;
      i += run.size();
      continue;
    }
    if (text[i] == '\\') {
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (in_run && byte == ')') in_run = false;
    if (!in_run || byte < 0x80) {
      out += static_cast<char>(byte);
      continue;
    }
    if (out.ends_with(run)) {
      out.resize(out.size() - run.size());
    } else {
      out += ')';
    }
    const int unicode = platform::cp1252_to_unicode(byte);
    out += "\\u(" + std::to_string(unicode != 0 ? unicode : byte) + ")";
    if (i < text.size() && text[i] == ')') {
      in_run = false;
      ++i;
    } else {
      out += run;
    }
  }
  return out;
}

// The content of a document as the program saves it after opening it, normalised as above; the
// fault when the text does not open.
inline std::string mtef_own_equation(const std::string& document) {
  const std::string saved = mtef_saved_document(document);
  const std::size_t content = saved.find("\\CONTENT");
  if (content == std::string::npos) return "the road's text does not open:\n" + document;
  std::string out;
  for (std::size_t i = content; i < saved.size();) {
    if (saved[i] == '\r' || saved[i] == '\n') {
      ++i;
      continue;
    }
    if (saved[i] != '\\') {
      out += saved[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < saved.size() && std::isalpha(static_cast<unsigned char>(saved[end])) != 0) ++end;
    if (end == i + 1) {  // an escaped character
      out.append(saved, i, 2);
      i += 2;
      continue;
    }
    const std::string word = saved.substr(i, end - i);
    out += word;
    if (end < saved.size() && saved[end] == '[') end = saved.find(']', end);
    if (end == std::string::npos) break;
    if (saved[end] == ']') ++end;
    const bool fence = word == "\\T" && end + 2 < saved.size() && saved[end] == '(' && saved[end + 1] >= '0' &&
                       saved[end + 1] <= '2' && saved[end + 2] == ',';
    if (fence) {
      out += saved.substr(end, 2) + ")";
      end = saved.find(')', end);
      if (end == std::string::npos) break;
      ++end;
    }
    i = end;
  }
  out = mtef_code_page_bytes_apart(out);
  // Runs of characters, of wide text, of Unicode elements or of symbols that attribute lists alone
  // kept apart are one run.
  for (std::size_t i = 0; i + 3 <= out.size();) {
    const std::string_view head = std::string_view(out).substr(i, 3);
    if (head != "\\C(" && head != "\\W(" && head != "\\u(" && head != "\\S(") {
      i += out[i] == '\\' ? 2 : 1;
      continue;
    }
    std::size_t close = i + 3;
    while (close < out.size() && out[close] != ')') close += out[close] == '\\' ? 2 : 1;
    if (close >= out.size()) break;
    if (std::string_view(out).substr(close + 1, 3) == head) {
      out.replace(close, 4, head[1] == 'C' || head[1] == 'W' ? "" : ",");
    } else {
      i = close + 1;
    }
  }
  // Line boxes around all that stands at the top level say nothing.
  constexpr std::string_view line = "\\CONTENT{\\B{";
  while (out.starts_with(line) && out.ends_with("}}") && mtef_group_end(out, line.size() - 1) == out.size() - 2) {
    out = "\\CONTENT{" + out.substr(line.size(), out.size() - line.size() - 2) + "}";
  }
  return out;
}

