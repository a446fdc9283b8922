#pragma once
// Reads a text form: creates its components through the class registry (owned by the root,
// parented to the enclosing control), sets their published properties by name, resolves
// component references once the whole file is read, then calls Loaded on the root and on every
// component in creation order. On any error everything created so far is freed and EFormError
// names the line, the column and the property; an error raised by Loaded names the component
// and the line and column of its object.
#include "platform/forms/FormParser.h"
#include <functional>

namespace qu {

class TComponent;

// Creates the root object of the file's class (a registered class) owned by owner.
TComponent* ReadComponent(const QString& text, TComponent* owner = nullptr);

// Reads the file into an existing root (a form reading its own description); the file's class
// must be root's class or one of its bases. beforeLoaded runs once the properties and references
// are set and before any Loaded: the place to adjust a setting that Loaded acts on.
void ReadComponentInto(const QString& text, TComponent* root, const std::function<void()>& beforeLoaded = {});

} // namespace qu
