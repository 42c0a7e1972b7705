// The words of the warning a hatch gives when its pattern draws more lines than the budget of
// hatch patterns allows and it is drawn as its outline: the front end counts such runs as losses.
#pragma once

inline const char* odDbHatchCutToOutlineNote() { return "draws more lines than the budget of hatch patterns allows"; }
