#pragma once
namespace idlezarep {
// Makes the component classes of the program known to the form definitions.
void RegisterProgramClasses();
}  // namespace idlezarep
