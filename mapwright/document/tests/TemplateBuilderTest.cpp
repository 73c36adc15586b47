#include "document/TemplateBuilder.h"

#include <gtest/gtest.h>

namespace mapwright {
namespace {

TEST(TemplateBuilder, PickingATypeFillsTheEditsAndTheDefinitionNamesIt) {
    TemplateBuilder builder;
    TemplateFields fields;
    fields.scriptTypeSelection = "hgn_carrier";
    builder.pickScriptType(fields);
    EXPECT_EQ(fields.local, "hgn_carrier");
    EXPECT_EQ(fields.name, "hgn_carrier");
    EXPECT_EQ(fields.scriptSaveAs, "hgn_carrier");
    EXPECT_EQ(fields.templateEditor, "") << "no template without the template option";

    // A double click: the click's step, then the definition.
    EXPECT_EQ(builder.addLocalDefinition(fields),
              "local hgn_carrier={hgn_carrier={class=\"Squadron\",name=\"hgn_carrier\",type=\"hgn_carrier\","
              "rotation={0,0,0,},player=-1,number=1,},}");
}

TEST(TemplateBuilder, TheDefinitionTakesTheFieldsAsTheyStandAndTheTypeOfTheList) {
    TemplateBuilder builder;
    TemplateFields fields;
    fields.local = "L";
    fields.name = "N";
    fields.className = "C";
    fields.others = "O";
    EXPECT_EQ(builder.addLocalDefinition(fields), "local L={L={class=\"C\",name=\"N\",type=\"\",O,},}");
    fields.scriptTypeSelection = "T";
    EXPECT_EQ(builder.addLocalDefinition(fields), "local L={L={class=\"C\",name=\"N\",type=\"T\",O,},}");
    EXPECT_EQ(builder.selectedScriptType(), "T");
}

TEST(TemplateBuilder, BuildingATemplateWritesKindTypeAndOthers) {
    struct Case {
        std::optional<std::string> type;
        std::string others;
        std::string line;
    };
    const Case cases[] = {
        {"asteroid_3_grey_nosalvage", " 0, 0, 0, 0, 0)",
         "\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)"},
        {"hgn_carrier", " 0, 0, 0, random(0, 360), random(0, 360))",
         "\"Box\", hgn_carrier, 0, 0, 0, random(0, 360), random(0, 360))"},
        {std::nullopt, " 0, 0, 0, 0, 0)", "\"Box\", , 0, 0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        TemplateBuilder builder;
        TemplateFields fields;
        fields.templateEditor = "old\nlines";
        fields.templateTypeSelection = c.type;
        fields.templateOthers = c.others;
        builder.buildTemplate(fields);
        EXPECT_EQ(fields.templateEditor, c.line);
    }
}

TEST(TemplateBuilder, PickingATemplateTypeNamesTheObjectAndTheFile) {
    TemplateBuilder builder;
    TemplateFields fields;
    fields.templateTypeSelection = "meg_tanis";
    builder.pickTemplateType(fields);
    EXPECT_EQ(fields.objectName, "meg_tanis");
    EXPECT_EQ(fields.templateSaveAs, "meg_tanis");
    EXPECT_EQ(fields.templateEditor, "");
}

TEST(TemplateBuilder, TheScriptsTabTemplateNamesTheTypeSelectedOnTheTemplateTab) {
    TemplateBuilder builder;
    TemplateFields fields;
    fields.templateOption = true;
    fields.scriptTypeSelection = "hgn_carrier";
    fields.templateTypeSelection = "meg_tanis";
    builder.pickScriptType(fields);
    EXPECT_EQ(fields.objectName, "hgn_carrier");
    EXPECT_EQ(fields.templateSaveAs, "hgn_carrier");
    EXPECT_EQ(fields.templateEditor, "\"Box\", meg_tanis, 0, 0, 0, 0, 0)");

    // Without a template type the script type is the template's type.
    fields.templateTypeSelection.reset();
    fields.templateEditor.clear();
    EXPECT_EQ(builder.addScript(fields),
              "local hgn_carrier={hgn_carrier={class=\"Squadron\",name=\"hgn_carrier\","
              "type=\"hgn_carrier\",rotation={0,0,0,},player=-1,number=1,},}");
    EXPECT_EQ(fields.templateEditor, "\"Box\", hgn_carrier, 0, 0, 0, 0, 0)");

    // Without the option "add script" leaves the template alone.
    fields.templateOption = false;
    fields.templateEditor = "kept";
    builder.addScript(fields);
    EXPECT_EQ(fields.templateEditor, "kept");
}

} // namespace
} // namespace mapwright
