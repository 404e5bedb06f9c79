#pragma once

#include "convert/tree/cml_xml_node.h"

class CMlXMLDocument;

// Where a leaf read under the reader's spacing state writes its element: for the states 4 to 6 a new
// "mpadded" (inside the content wrapper) that widens it, after which contentMarkup counts as false;
// for any other state the parent itself.
CMlXMLElement open_math_style_target(int mathStyle, bool& contentMarkup, CMlXMLDocument& doc,
                                     const CMlXMLElement& parent);
