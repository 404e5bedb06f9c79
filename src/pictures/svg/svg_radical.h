#pragma once

class ceq;
class ceqn;
class csvg_writer;
struct epsf_t;

// The horizontal reach of the sign of a square-root or nth-root template in layout units, from
// the radical spacing settings, capped for tall radicals; 0 for any other node.
float svg_radical_metric(const ceqn& eqn, const ceq* root_template);

// Radical signs as two strokes, the tail and the slope with its bar, clipped to the sign's
// outline: left of the radicand (code 0) and mirrored to its right (code 62).
void svg_write_sqrt(csvg_writer& writer, const epsf_t* first);
void svg_write_rsqrt(csvg_writer& writer, const epsf_t* first);
