// The mark a template leaves on the root of every tree it builds: the template's name.
// It is what lets a live object be copied later, by running the same recipe again.
#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace corvalen::platform {

class TemplateOrigin : public Component {
public:
    explicit TemplateOrigin(std::string templateName) : templateName_(std::move(templateName)) {}

    const std::string& TemplateName() const { return templateName_; }

private:
    friend class Templates;

    std::string templateName_;
};

}  // namespace corvalen::platform
