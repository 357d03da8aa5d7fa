/*
 * Holds outline SVG templates keyed by symbol name; SymbolImages copies them into its own table
 * and puts in colour and stroke width when svg() is called.
 */
#include "Platform/SymbolImagesSettings.h"

namespace Platform {

// Returns the same map on each call, which the caller depends on when it takes begin() and end()
// from separate calls. A name that SymbolImages already has from its own or the sports table keeps
// that earlier drawing, so a new entry here needs a name of its own.
const std::map<QString, QString>& settingsSymbolDrawings()
{
    // All of these are strokes, so the font weight thickens every one. circle.dashed adds its dash
    // pattern beside {stroke}: 2.6 on and 2.4 off repeat every 5 units, about ten times round a
    // circumference of 50.3. Round caps lengthen each dash by the stroke width, leaving 2.4 - 1.75
    // = 0.65 between dashes at weight 400. The dot of info.circle is a ring of radius 0.5 whose
    // stroke, at least 1.0 wide, closes its middle; it reaches 1.0 from the centre at weight 100
    // and 2.0 at 900.
    static const std::map<QString, QString> table = {
        {QStringLiteral("chart.bar.doc.horizontal"),
            QStringLiteral("<path d='M4,2 H12.5 L16,5.5 V18 H4 Z' {stroke}/>"
                        "<line x1='7' y1='8' x2='13' y2='8' {stroke}/><line x1='7' y1='11.5' x2='11' y2='11.5' {stroke}/>"
                        "<line x1='7' y1='15' x2='12.5' y2='15' {stroke}/>")},
         {QStringLiteral("square.grid.2x2"),
                         QStringLiteral("<rect x='2.5' y='2.5' width='6.2' height='6.2' rx='1.4' {stroke}/>"
                        "<rect x='11.3' y='2.5' width='6.2' height='6.2' rx='1.4' {stroke}/>"
                        "<rect x='2.5' y='11.3' width='6.2' height='6.2' rx='1.4' {stroke}/>"
                        "<rect x='11.3' y='11.3' width='6.2' height='6.2' rx='1.4' {stroke}/>")},
          {QStringLiteral("person.crop.circle"),
              QStringLiteral("<circle cx='10' cy='10' r='8' {stroke}/><circle cx='10' cy='8' r='2.8' {stroke}/>"
                        "<path d='M4.8,16 C6,13.2 14,13.2 15.2,16' {stroke}/>")},
           {QStringLiteral("circle.circle"),
               QStringLiteral("<circle cx='10' cy='10' r='8' {stroke}/><circle cx='10' cy='10' r='4' {stroke}/>")},
            {QStringLiteral("scalemass"),
                QStringLiteral("<path d='M5,4 H15 L17.5,17 H2.5 Z' {stroke}/><path d='M7.2,9 A3,3 0 0,1 12.8,9' {stroke}/>"
                        "<line x1='10' y1='9' x2='11.2' y2='6.8' {stroke}/>")},
             {QStringLiteral("circle.dashed"),
                             QStringLiteral("<circle cx='10' cy='10' r='8' stroke-dasharray='2.6 2.4' {stroke}/>")},
              {QStringLiteral("heart.circle"),
                  QStringLiteral("<circle cx='10' cy='10' r='8' {stroke}/>"
                        "<path d='M10,14.2 C7,12 5.8,10.4 5.8,8.8 A2.1,2.1 0 0,1 10,8 A2.1,2.1 0 0,1 14.2,8.8 "
                        "C14.2,10.4 13,12 10,14.2 Z' {stroke}/>")},
               {QStringLiteral("chart.line.uptrend.xyaxis"),
                               QStringLiteral("<polyline points='2.5,2.5 2.5,17.5 17.5,17.5' {stroke}/>"
                        "<polyline points='5.5,14 9,9.5 12,12 16.5,5.5' {stroke}/>")},
                {QStringLiteral("iphone.gen2"),
                                QStringLiteral("<rect x='5.5' y='1.5' width='9' height='17' rx='2' {stroke}/>"
                        "<line x1='9' y1='16' x2='11' y2='16' {stroke}/>")},
                 {QStringLiteral("heart.text.square"),
                                 QStringLiteral("<rect x='2.5' y='2.5' width='15' height='15' rx='3' {stroke}/>"
                        "<path d='M10,10.4 C8,9 7,8 7,6.9 A1.5,1.5 0 0,1 10,6.4 A1.5,1.5 0 0,1 13,6.9 C13,8 12,9 10,10.4 Z' {stroke}/>"
                        "<line x1='6' y1='13.2' x2='14' y2='13.2' {stroke}/>")},
                  {QStringLiteral("folder"),
                      QStringLiteral("<path d='M2,5 A1.5,1.5 0 0,1 3.5,3.5 H7.8 L9.6,5.5 H16.5 A1.5,1.5 0 0,1 18,7 V15.5 "
                        "A1.5,1.5 0 0,1 16.5,17 H3.5 A1.5,1.5 0 0,1 2,15.5 Z' {stroke}/>")},
                   {QStringLiteral("hand.raised"),
                       QStringLiteral("<path d='M6.5,11 V4.5 A1.1,1.1 0 0,1 8.7,4.5 V9.5 V3.2 A1.1,1.1 0 0,1 10.9,3.2 V9.5 V4 "
                        "A1.1,1.1 0 0,1 13.1,4 V10 V6 A1.1,1.1 0 0,1 15.3,6 V12.5 C15.3,16 13.3,18.2 10.4,18.2 "
                        "C8.2,18.2 7,17 5.8,15.2 L3.8,12 A1.1,1.1 0 0,1 5.6,10.8 Z' {stroke}/>")},
                    {QStringLiteral("info.circle"),
                        QStringLiteral("<circle cx='10' cy='10' r='8' {stroke}/><line x1='10' y1='9' x2='10' y2='14.2' {stroke}/>"
                        "<circle cx='10' cy='6' r='0.5' {stroke}/>")},
                   };
    // A reference, valid until the program's statics are destroyed; the receiver copies the
    // entries.
    return table;
}

} // namespace Platform
