#pragma once

#include "convert/export/cml_qjf_reader.h"

using template_reader = bool (CMlQjfReader::*)(const CMlTemplateCall& call);

// The reader of a template id, or null for an id no reader takes.
template_reader find_template_reader(int templateId);

// The text targets read the slot forms of fractions and roots as their plain forms.
int text_target_template_id(int templateId);
