#pragma once
// A pool template must never destroy its own copies: the pool keeps a reference to every copy it
// makes and hands each out again and again, so a copy that destroys itself (AutoDestroyPS on the
// template's own object) would leave the pool holding a dead object. Content loading refuses such
// a template before the pool exists.
#include <optional>
#include <vector>

#include "content/load_error.h"
#include "core/object_pooling.h"

namespace ember {
class Runtime;
}

namespace ember::content {

/// Builds one copy of every template, off stage (in a scene that never runs, so no component
/// wakes), and reports the first whose own object carries AutoDestroyPS. An AutoDestroyPS on a
/// child of the copy is fine: it destroys only that child.
std::optional<LoadError> FindSelfDestroyingTemplate(const std::vector<core::ObjectToPool>& pool, Runtime& runtime);

}  // namespace ember::content
