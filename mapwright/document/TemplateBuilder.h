#pragma once

#include "document/TemplateFields.h"

#include <string>

namespace mapwright {

// Builds local definitions on the "Scripts" tab and template lines on both
// tabs. It keeps the type last picked in each type list.
class TemplateBuilder {
public:
    // "local L={L={class="C",name="N",type="T",O,},}"
    static std::string localDefinition(const TemplateFields& fields, const std::string& type);
    // "\"K\", T,P": the type without quotes, the others as they stand.
    static std::string templateLine(const TemplateFields& fields, const std::string& type);

    // A click in the script type list: the edits take the type; with the
    // template option the template is built as well.
    void pickScriptType(TemplateFields& fields);
    // The definition line to append to the definition memo.
    std::string addLocalDefinition(TemplateFields& fields);
    // "add script": the definition, then the template when the option is on.
    std::string addScript(TemplateFields& fields);

    // A click in the template type list.
    void pickTemplateType(TemplateFields& fields);
    // Replaces the template editor by the line for the selected type.
    void buildTemplate(TemplateFields& fields);

    const std::string& selectedScriptType() const { return scriptType_; }
    const std::string& selectedTemplateType() const { return templateType_; }

private:
    void templateFromScriptsTab(TemplateFields& fields) const;

    std::string scriptType_;
    std::string templateType_;
};

} // namespace mapwright
