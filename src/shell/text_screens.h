// The text-mode screens the game begins and ends on.
#pragma once

namespace shell {

// Shows the title screen and reads the player's name into playerName.
void titleScreen();
void closingScreen();

}  // namespace shell
