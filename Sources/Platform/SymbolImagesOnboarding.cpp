/*
 * Holds SVG templates for a set of symbols, keyed by name, for SymbolImages to merge into its
 * table and fill in.
 */
#include "Platform/SymbolImagesOnboarding.h"

namespace Platform {

// The map is a local static, built by the first call, so SymbolImages can read it while building
// its own table, whatever order the source files are initialised in.
const std::map<QString, QString>& onboardingSymbolDrawings()
{
    // folder.fill is the one filled shape here: it carries fill='{c}' and keeps its form at every
    // weight, while the outlines get thicker with the font. Each outlined element needs its own
    // {stroke}, as there is no enclosing group to pass the attributes on. Parts that touch share
    // coordinates: the shackle of the lock ends at y = 9, the top edge of its rect, so moving one
    // means moving the other.
    static const std::map<QString, QString> table = {
        {QStringLiteral("heart"),
            QStringLiteral("<path d='M10,17 C5,13.2 2.2,10.4 2.2,7 A3.8,3.8 0 0,1 10,5.2 A3.8,3.8 0 0,1 17.8,7 "
                        "C17.8,10.4 15,13.2 10,17 Z' {stroke}/>")},
         {QStringLiteral("link"),
             QStringLiteral("<path d='M8.6,11.4 A3,3 0 0,1 8.6,7.2 L11,4.8 A3,3 0 0,1 15.2,9 L13.8,10.4' {stroke}/>"
                        "<path d='M11.4,8.6 A3,3 0 0,1 11.4,12.8 L9,15.2 A3,3 0 0,1 4.8,11 L6.2,9.6' {stroke}/>")},
          {QStringLiteral("lock"),
                          QStringLiteral("<rect x='4' y='9' width='12' height='9' rx='2' {stroke}/>"
                        "<path d='M6.8,9 V6.2 A3.2,3.2 0 0,1 13.2,6.2 V9' {stroke}/>")},
           {QStringLiteral("lock.shield"),
               QStringLiteral("<path d='M10,1.8 L17,4.5 V9.5 C17,13.8 14,16.8 10,18.2 C6,16.8 3,13.8 3,9.5 V4.5 Z' {stroke}/>"
                        "<rect x='7.2' y='9.2' width='5.6' height='4.3' rx='0.8' {stroke}/>"
                        "<path d='M8.3,9.2 V7.9 A1.7,1.7 0 0,1 11.7,7.9 V9.2' {stroke}/>")},
            {QStringLiteral("gift"),
                            QStringLiteral("<rect x='2.5' y='7' width='15' height='3.5' rx='0.8' {stroke}/>"
                        "<rect x='4' y='10.5' width='12' height='7' {stroke}/><line x1='10' y1='7' x2='10' y2='17.5' {stroke}/>"
                        "<path d='M10,7 C8.5,3 5,3.2 5.6,5.4 C6,7 10,7 10,7 Z' {stroke}/>"
                        "<path d='M10,7 C11.5,3 15,3.2 14.4,5.4 C14,7 10,7 10,7 Z' {stroke}/>")},
             {QStringLiteral("icloud"),
                             QStringLiteral("<path d='M5.5,15.5 A3.5,3.5 0 0,1 5.2,8.5 A5,5 0 0,1 14.6,7.6 A4,4 0 0,1 14.8,15.5 Z' {stroke}/>")},
              {QStringLiteral("folder.fill"),
                  QStringLiteral("<path fill='{c}' d='M2,5 A1.5,1.5 0 0,1 3.5,3.5 H8 L9.8,5.5 H16.5 A1.5,1.5 0 0,1 18,7 V15.5 "
                        "A1.5,1.5 0 0,1 16.5,17 H3.5 A1.5,1.5 0 0,1 2,15.5 Z'/>")},
               {QStringLiteral("doc.text"),
                               QStringLiteral("<path d='M5,2 H11.5 L15.5,6 V18 H5 Z' {stroke}/><polyline points='11.5,2 11.5,6 15.5,6' {stroke}/>"
                        "<line x1='7.5' y1='10' x2='13' y2='10' {stroke}/><line x1='7.5' y1='13' x2='13' y2='13' {stroke}/>")},
                {QStringLiteral("arrow.right"),
                                QStringLiteral("<line x1='3' y1='10' x2='16.5' y2='10' {stroke}/><polyline points='11,4.5 16.5,10 11,15.5' {stroke}/>")},
               };
    return table;
}

} // namespace Platform
