#include "engine/library/cfbdstandardlibrary.h"

#include "engine/library/cfbdbcdconversion.h"
#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdbitlogic.h"
#include "engine/library/cfbdbitshifts.h"
#include "engine/library/cfbdcharconversion.h"
#include "engine/library/cfbdcomparison.h"
#include "engine/library/cfbdconversion.h"
#include "engine/library/cfbdcounters.h"
#include "engine/library/cfbddateparts.h"
#include "engine/library/cfbdmathfunctions.h"
#include "engine/library/cfbdnumeric.h"
#include "engine/library/cfbdselection.h"
#include "engine/library/cfbdstrings.h"
#include "engine/library/cfbdtextconversion.h"
#include "engine/library/cfbdtimearithmetic.h"
#include "engine/library/cfbdtimeconversion.h"
#include "engine/library/cfbdtimers.h"

CFBDBlockOperation CFBDStandardLibrary::find(const CFBDBlockType &type, CFBDPinType::Type group)
{
    using Find = CFBDBlockOperation (*)(const CFBDBlockType &, CFBDPinType::Type);
    static const Find families[] = {
            &CFBDBitLogic::find,       &CFBDNumeric::find,       &CFBDComparison::find,
            &CFBDSelection::find,      &CFBDConversion::find,    &CFBDBistablesAndEdges::find,
            &CFBDCounters::find,       &CFBDTimers::find,        &CFBDBitShifts::find,
            &CFBDMathFunctions::find,  &CFBDStrings::find,       &CFBDCharConversion::find,
            &CFBDTextConversion::find, &CFBDBcdConversion::find, &CFBDTimeArithmetic::find,
            &CFBDTimeConversion::find, &CFBDDateParts::find,
    };
    for (Find family : families) {
        const CFBDBlockOperation block = family(type, group);
        if (block.fn)
            return block;
    }
    return CFBDBlockOperation();
}
