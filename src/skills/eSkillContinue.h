#pragma once

// What a skill use asks of the contact.
enum class eSkillContinue : int {
    None = 0,      // the skill did not act: nothing happened
    Continue = 1,  // it acted; the other side may answer
    Stop = 2,      // it acted; the contact ends here
};
