#pragma once
// Registers every control of the library with the platform's class registry, so that forms,
// designers and tests can create them by name. Library start-up calls it; calling it again
// changes nothing.
namespace qu {
void RegisterLibraryClasses();
}
