/*
 * Splits a comparison in two: CompareThreeWay orders the values as -1, 0 or 1, and Holds tests
 * that sign against the operation.
 */
#include "template/compare_operation.h"

#include <cmath>

namespace Torvik::Internal::BaseTemplate {

int CompareThreeWay(std::int32_t value, std::int32_t compared) {
    return value < compared ? -1 : (value > compared ? 1 : 0);
}

int CompareThreeWay(float value, float compared) {
    const bool valueIsNan = std::isnan(value);
    const bool comparedIsNan = std::isnan(compared);
    // NaN fails both < and >, so without this branch it would equal every number; NaN against 5
    // gives -1, and 5 against NaN gives 1.
    if (valueIsNan || comparedIsNan) {
        return valueIsNan == comparedIsNan ? 0 : (valueIsNan ? -1 : 1);
    }
    return value < compared ? -1 : (value > compared ? 1 : 0);
}

bool Holds(CompareOperation operation, int threeWayResult) {
    switch (operation) {
        case CompareOperation::LessThan:
            return threeWayResult < 0;
        case CompareOperation::Equals:
            return threeWayResult == 0;
        case CompareOperation::MoreThan:
            return threeWayResult > 0;
    }
    return false;
}

}  // namespace Torvik::Internal::BaseTemplate
