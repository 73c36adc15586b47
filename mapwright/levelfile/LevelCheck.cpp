/*
 * Drives a LevelChecker through one check. The syntax step comes first because it reads the facts
 * that the option and fact steps judge, and the result is taken last because that hands the
 * problem list over. Generated levels trace their problems back to the document, while plain text
 * has neither options nor rows to compare with.
 */
#include "levelfile/LevelCheck.h"

#include "levelfile/LevelChecker.h"

#include "document/LevelScriptWriter.h"

namespace mapwright {
namespace {

// The document check, with the rows read before or, without them, anew.
std::vector<Problem> checkGenerated(const LevelDocument& document, const OptionStore& options,
                                    const DerivedValues& derived, const LevelScriptWriter& writer,
                                    const RowMemory* rows, std::size_t* rowsLeftOut = nullptr) {
    std::vector<Problem> optionProblems;
    const double startDistance = LevelChecker::startDistanceOf(options, optionProblems);
    LevelChecker checker(writer.script(), startDistance);
    checker.traceTo(document, writer);
    // A false from the row path has stored no facts and reported nothing, so the full parse can
    // start as if it had not been tried.
    if (!rows || !checker.checkSyntaxByRows(*rows))
        checker.checkSyntax();
    checker.checkOptionValues(&options, &derived);
    checker.checkFacts();
    checker.checkRowsNeverWritten(rows);
    if (rowsLeftOut)
        *rowsLeftOut = checker.rowsLeftOut();
    auto problems = checker.result();
    for (auto& problem : optionProblems)
        problems.push_back(std::move(problem));
    return problems;
}

} // namespace

std::vector<Problem> LevelCheck::check(const LevelDocument& document, const OptionStore& options,
                                       const DerivedValues& derived, const LevelScriptWriter& writer) {
    // The row memory must match the document before the checker reads rows from it by index.
    work_.rowsRead = rows_.update(document);
    return checkGenerated(document, options, derived, writer, &rows_, &work_.rowsLeftOut);
}

std::vector<Problem> LevelCheck::checkAnew(const LevelDocument& document, const OptionStore& options,
                                           const DerivedValues& derived, const LevelScriptWriter& writer) {
    return checkGenerated(document, options, derived, writer, nullptr);
}

std::vector<Problem> LevelCheck::checkText(std::string_view script, double startDistance) {
    LevelChecker checker(script, startDistance);
    checker.checkSyntax();
    checker.checkOptionValues(nullptr, nullptr);
    checker.checkFacts();
    return checker.result();
}

} // namespace mapwright
