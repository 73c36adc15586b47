// The map generator's library files: the template list and a template, the
// resource list and a ring file, and a type list, read as the "ringADD",
// "asteroidADD" and "starfield" tabs read them.
#include "fuzz/FuzzSandbox.h"

#include "mapwright/document/Log.h"
#include "mapwright/document/TemplateLibrary.h"
#include "mapwright/generators/NameList.h"
#include "mapwright/generators/ResourceFeature.h"
#include "platform/Error.h"
#include "platform/Random.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder({"scripts/asteroidADD", "data/resources"}, "scripts");
    const std::vector<std::string> files = fuzzing::parts(data, size, 5);
    fuzzing::putFile("asteroidADD/asteroidADD.txt", files[0]);
    fuzzing::putFile("asteroidADD/t.ini", files[1]);
    fuzzing::putFile("../data/resources/resources.txt", files[2]);
    fuzzing::putFile("../data/resources/ring.txt", files[3]);
    fuzzing::putFile("custom_items.dat", files[4]);

    using namespace mapwright;
    Log log;
    TemplateLibrary templates(log);
    TemplateSelection selection;
    try {
        if (auto items = templates.refresh())
            for (std::size_t i = 0; i < std::min<std::size_t>(items->size(), 4); ++i)
                templates.select((*items)[i], selection);
        templates.select("t.ini", selection);
    } catch (const platform::Error&) {
        // no preview picture to show
    }

    platform::Random random(static_cast<std::uint32_t>(size));
    ResourceFeature feature(random);
    feature.chooseKind(FeatureKind::Ring, log);
    for (int i = 0; i < std::min(feature.resources().count(), 4); ++i) {
        feature.resources().select(i);
        feature.resourceClicked();
    }
    feature.resources().replace({"ring.txt"});
    feature.resources().select(0);
    feature.resourceClicked();
    feature.placeFeature(1, 2, 3, PlacementKind::Click);

    NameList types;
    types.loadIfExists("custom_items.dat");
    return 0;
}
