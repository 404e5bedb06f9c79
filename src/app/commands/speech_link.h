#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/cimport_export_options.h"

// The address Speak opens for a speech text (UTF-8): by "MathSpeechUseLink" 1 the built-in page,
// 2 the "SpeechDefaultLink" setting, with the text appended percent-encoded. None for any other
// "MathSpeechUseLink" value, for an empty text, and for a page that is not an http:// or https://
// address with a host, so nothing but a web page is opened.
std::optional<std::string> speech_link_url(const ImpExpOptionValues& values, std::string_view speech_text);

// Every byte but the unreserved characters of a URL (letters, digits, "-", ".", "_", "~") as %XX.
std::string percent_encode(std::string_view bytes);

// An http:// or https:// address (scheme in any case) with a host, free of blanks and control characters.
bool is_web_address(std::string_view address);
