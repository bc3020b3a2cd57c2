// The prompts and summaries shown between the rounds.
#pragma once

namespace shell {

// The question over the title picture, the optional story pictures and the
// round 1 intro; ends on a black screen.
void instructionsPrompt();

}  // namespace shell
