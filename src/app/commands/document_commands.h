#pragma once

class command_host;
class command_registry;

// Registers the document's commands (editing and clipboard, style, face, font and size, alignment,
// fences, templates, matrices and lines, zoom, view switches and nudging, style sets and options,
// speech and the web query) and the application's help links. Each acts on the host's active
// document and is disabled without one.
void register_document_commands(command_registry& registry, command_host& host);

// The help pages the Help menu opens.
inline constexpr const char* home_page_address = "https://www.velmorant.example/";
inline constexpr const char* help_host_address = "https://www.velmorant.example";

