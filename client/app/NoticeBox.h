#pragma once
#include "client/core/Notice.h"

#include <string>
#include <vector>

class CDialog;

// Shows the box of a notice on owner, the way its row in the notice table
// says: its own caption, the program's name, or the application's box with
// the warning icon. strFill is the file name of a FileName caption or the
// system's error text of a SystemError text. Returns the button pressed.
int ShowNotice(CDialog& owner, client::ENotice key, const std::string& strFill = {});
// The box of a notice whose text has places for fills (client::FilledText).
int ShowNotice(CDialog& owner, client::ENotice key, const std::vector<std::string>& fills);
