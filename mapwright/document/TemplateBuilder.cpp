#include "document/TemplateBuilder.h"

namespace mapwright {

std::string TemplateBuilder::localDefinition(const TemplateFields& fields, const std::string& type) {
    return "local " + fields.local + "={" + fields.local + "={class=\"" + fields.className + "\",name=\"" +
           fields.name + "\",type=\"" + type + "\"," + fields.others + ",},}";
}

std::string TemplateBuilder::templateLine(const TemplateFields& fields, const std::string& type) {
    return "\"" + fields.kind + "\", " + type + "," + fields.templateOthers;
}

void TemplateBuilder::pickScriptType(TemplateFields& fields) {
    if (fields.scriptTypeSelection)
        scriptType_ = *fields.scriptTypeSelection;
    fields.local = scriptType_;
    fields.name = scriptType_;
    fields.scriptSaveAs = scriptType_;
    if (fields.templateOption)
        templateFromScriptsTab(fields);
}

void TemplateBuilder::templateFromScriptsTab(TemplateFields& fields) const {
    fields.objectName = scriptType_;
    fields.templateSaveAs = scriptType_;
    // The type picked on the "asteroidADD" tab wins over the script type.
    const std::string& type = fields.templateTypeSelection ? *fields.templateTypeSelection : scriptType_;
    fields.templateEditor = templateLine(fields, type);
}

std::string TemplateBuilder::addLocalDefinition(TemplateFields& fields) {
    scriptType_ = fields.scriptTypeSelection.value_or(std::string());
    return localDefinition(fields, scriptType_);
}

std::string TemplateBuilder::addScript(TemplateFields& fields) {
    std::string definition = addLocalDefinition(fields);
    if (fields.templateOption)
        templateFromScriptsTab(fields);
    return definition;
}

void TemplateBuilder::pickTemplateType(TemplateFields& fields) {
    if (fields.templateTypeSelection)
        templateType_ = *fields.templateTypeSelection;
    fields.objectName = templateType_;
    fields.templateSaveAs = templateType_;
}

void TemplateBuilder::buildTemplate(TemplateFields& fields) {
    templateType_ = fields.templateTypeSelection.value_or(std::string());
    fields.templateEditor = templateLine(fields, templateType_);
}

} // namespace mapwright
