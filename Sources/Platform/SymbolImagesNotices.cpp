/*
 * Holds filled SVG templates, keyed by symbol name, that SymbolImages merges into its table.
 */
#include "Platform/SymbolImagesNotices.h"

namespace Platform {

const std::map<QString, QString>& noticeSymbolDrawings()
{
    // These shapes have no {stroke}, so the font weight does not change them. In the first two the
    // mark is a subpath inside the outline; the even-odd rule makes it a hole through which the
    // background shows, so a mark must stay within its outline.
    static const std::map<QString, QString> table = {
        {QStringLiteral("exclamationmark.triangle.fill"),
            QStringLiteral("<path fill-rule='evenodd' fill='{c}' d='M10,1.8 C10.6,1.8 11.1,2.1 11.4,2.6 L18.8,15.6 "
                        "C19.4,16.7 18.6,18 17.4,18 H2.6 C1.4,18 0.6,16.7 1.2,15.6 L8.6,2.6 C8.9,2.1 9.4,1.8 10,1.8 Z "
                        "M9,7 H11 L10.7,12.2 H9.3 Z M9,14 H11 V16 H9 Z'/>")},
         {QStringLiteral("checkmark.circle.fill"),
             QStringLiteral("<path fill-rule='evenodd' fill='{c}' d='M1,10 A9,9 0 1,0 19,10 A9,9 0 1,0 1,10 Z "
                        "M5.4,10.2 L6.8,8.8 L8.9,10.9 L13.2,6.6 L14.6,8 L8.9,13.7 Z'/>")},
          {QStringLiteral("sparkles"),
              QStringLiteral("<path fill='{c}' d='M8,2 L9.6,7.4 L15,9 L9.6,10.6 L8,16 L6.4,10.6 L1,9 L6.4,7.4 Z'/>"
                        "<path fill='{c}' d='M15.5,1.5 L16.3,3.7 L18.5,4.5 L16.3,5.3 L15.5,7.5 L14.7,5.3 L12.5,4.5 L14.7,3.7 Z'/>"
                        "<path fill='{c}' d='M15,12.5 L15.6,14.4 L17.5,15 L15.6,15.6 L15,17.5 L14.4,15.6 L12.5,15 L14.4,14.4 Z'/>")},
         };
    return table;
}

} // namespace Platform
