#include "engine/library/cfbdstandardlibrary.h"

#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdbitlogic.h"
#include "engine/library/cfbdcomparison.h"
#include "engine/library/cfbdconversion.h"
#include "engine/library/cfbdcounters.h"
#include "engine/library/cfbdnumeric.h"
#include "engine/library/cfbdselection.h"
#include "engine/library/cfbdtimers.h"

CFBDBlockOperation CFBDStandardLibrary::find(const CFBDBlockType &type, CFBDPinType::Type group)
{
    using Find = CFBDBlockOperation (*)(const CFBDBlockType &, CFBDPinType::Type);
    static const Find families[] = {
            &CFBDBitLogic::find,  &CFBDNumeric::find,    &CFBDComparison::find,
            &CFBDSelection::find, &CFBDConversion::find, &CFBDBistablesAndEdges::find,
            &CFBDCounters::find,  &CFBDTimers::find,
    };
    for (Find family : families) {
        const CFBDBlockOperation block = family(type, group);
        if (block.fn)
            return block;
    }
    return CFBDBlockOperation();
}
