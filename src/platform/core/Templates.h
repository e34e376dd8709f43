// The engine's named templates: recipes that build an object tree, run on demand to make fresh copies,
// and again to copy a live object made from one (fare labels, purchase effects, pooled objects).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class Engine;
class SceneObject;

// A recipe runs inside an engine build, so the created calls of everything it makes wait until the recipe
// has set every field and the registry has placed the root; the root then carries a TemplateOrigin with
// the template's name. The registry belongs to its engine and outlives every object of it; scene builders
// register their templates when their scene is built, and registering a name again replaces its recipe.
class Templates {
public:
    // Builds the tree under parent (the root of the scene being built when parent is nullptr) and returns
    // its root.
    using Recipe = std::function<SceneObject&(Engine&, SceneObject* parent)>;

    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // The engine's registry, made on first use.
    static Templates& Of(Engine& engine);

    // An empty name or an empty recipe is refused with a log line.
    void Register(std::string name, Recipe recipe);
    bool Has(std::string_view name) const;

    // A fresh tree from the named template, under parent; nullptr, quietly, when no template has that name:
    // the caller decides what a missing template means. A root the recipe left elsewhere is moved under
    // parent with its local placement.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);
    // The same, its root placed at a world position and rotation before any created call runs.
    SceneObject* Instantiate(std::string_view name, Vector3 worldPosition, Quaternion worldRotation,
                             SceneObject* parent = nullptr);

    // A copy of a live object made from a template: the template's recipe runs again, then the copy takes
    // the source's name, tag, own active flag and local position, rotation and scale (relative to its own
    // new parent), all before any created call, so a copy of an inactive object wakes nothing. What the
    // recipe does not build from its fields (state the source's components gathered since) is not copied.
    // A source not made from a template, or whose template is no longer registered, gives nullptr and one
    // log line.
    SceneObject* Copy(const SceneObject& source, SceneObject* parent = nullptr);

    // The name of the template that built object (the root of a tree), or empty.
    static std::string_view MadeFrom(const SceneObject& object);

private:
    explicit Templates(Engine& engine) : engine_(engine) {}

    const Recipe* FindRecipe(std::string_view name) const;
    // Runs the recipe and finish (which may be empty) inside one build.
    SceneObject* Make(std::string_view name, SceneObject* parent, const std::function<void(SceneObject&)>& finish);

    Engine& engine_;
    std::vector<std::pair<std::string, Recipe>> recipes_;
};

}  // namespace corvalen::platform
