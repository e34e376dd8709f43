// Running template recipes inside engine builds, and copying live objects by running their recipe again.
// Recipes are looked up by a linear scan: a game registers a handful, and making a copy costs far more.
#include "platform/core/Templates.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateOrigin.h"

namespace corvalen::platform {

Templates& Templates::Of(Engine& engine) {
    if (Templates* existing = engine.FindService<Templates>()) {
        return *existing;
    }
    return engine.AddService(std::shared_ptr<Templates>(new Templates(engine)));
}

void Templates::Register(std::string name, Recipe recipe) {
    if (name.empty() || !recipe) {
        Log::Write("Templates: refused a template without a name or a recipe");
        return;
    }
    for (auto& [registered, existing] : recipes_) {
        if (registered == name) {
            existing = std::move(recipe);
            return;
        }
    }
    recipes_.emplace_back(std::move(name), std::move(recipe));
}

bool Templates::Has(std::string_view name) const { return FindRecipe(name) != nullptr; }

const Templates::Recipe* Templates::FindRecipe(std::string_view name) const {
    for (const auto& [registered, recipe] : recipes_) {
        if (registered == name) {
            return &recipe;
        }
    }
    return nullptr;
}

SceneObject* Templates::Instantiate(std::string_view name, SceneObject* parent) { return Make(name, parent, {}); }

SceneObject* Templates::Instantiate(std::string_view name, Vector3 worldPosition, Quaternion worldRotation,
                                    SceneObject* parent) {
    return Make(name, parent, [&](SceneObject& root) {
        root.SetPosition(worldPosition);
        root.SetRotation(worldRotation);
    });
}

SceneObject* Templates::Copy(const SceneObject& source, SceneObject* parent) {
    const std::string_view name = MadeFrom(source);
    if (name.empty()) {
        Log::Write("Templates: cannot copy \"" + source.Name() + "\": it was not made from a template");
        return nullptr;
    }
    if (!Has(name)) {
        Log::Write("Templates: cannot copy \"" + source.Name() + "\": no template is named \"" + std::string(name) +
                   "\"");
        return nullptr;
    }
    // Read before the recipe runs: it may create objects under the source itself.
    const std::string sourceName = source.Name();
    const std::string sourceTag = source.Tag();
    const bool active = source.ActiveSelf();
    const Vector3 position = source.LocalPosition();
    const Quaternion rotation = source.LocalRotation();
    const Vector3 scale = source.LocalScale();
    return Make(std::string(name), parent, [&](SceneObject& copy) {
        copy.SetName(sourceName);
        copy.SetTag(sourceTag);
        copy.SetLocalPosition(position);
        copy.SetLocalRotation(rotation);
        copy.SetLocalScale(scale);
        copy.SetActive(active);
    });
}

std::string_view Templates::MadeFrom(const SceneObject& object) {
    const TemplateOrigin* origin = object.GetComponent<TemplateOrigin>();
    return origin != nullptr ? std::string_view(origin->TemplateName()) : std::string_view();
}

SceneObject* Templates::Make(std::string_view name, SceneObject* parent,
                             const std::function<void(SceneObject&)>& finish) {
    const Recipe* found = FindRecipe(name);
    if (found == nullptr) {
        return nullptr;
    }
    // Kept by value: a recipe that registers templates of its own may move the stored one.
    const Recipe recipe = *found;
    const std::string templateName(name);
    SceneObject* root = nullptr;
    Build(engine_, [&] {
        root = &recipe(engine_, parent);
        if (parent != nullptr && root->Parent() != parent) {
            root->SetParent(parent, false);
        }
        // A recipe that returns another template's tree renames its mark rather than adding a second one.
        if (TemplateOrigin* origin = root->GetComponent<TemplateOrigin>()) {
            origin->templateName_ = templateName;
        } else {
            root->AddComponent<TemplateOrigin>(templateName);
        }
        if (finish) {
            finish(*root);
        }
    });
    return root;
}

}  // namespace corvalen::platform
