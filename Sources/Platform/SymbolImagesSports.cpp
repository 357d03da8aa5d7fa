/*
 * Builds SVG templates for sports symbols, most of them stick figures put together from strings.
 * One helper makes the head as a circle, another turns lists of points into limbs and gear, and
 * curves or filled parts are added as plain SVG. runner() holds a whole body because two symbols
 * use it. The finished strings sit in a static map that SymbolImages merges into its own table;
 * their {stroke} and {c} are still open and are filled in there by svg().
 */
#include "Platform/SymbolImagesSports.h"

namespace Platform {

namespace {

// Most figures share a head; each drawing adds its body and gear.
QString head(double x, double y) { return QStringLiteral("<circle cx='%1' cy='%2' r='1.6' {stroke}/>").arg(x).arg(y); }

// Makes one polyline per list entry, in the order given; an empty list gives an empty string. An
// entry is a row of x,y pairs parted by spaces, so "15,13.5 17,13.5" becomes a level bar 2 units
// long. Separate entries are not connected, so a limb that should meet the body has to repeat the
// joint's coordinates. A stroke reaches half its width past its points, 0.5 unit at weight 100 and
// 1.5 at 900, which counts for lines near the border of the 20-unit square.
QString lines(std::initializer_list<const char*> polylines)
{
    QString out;
    // arg() replaces just the %1; {stroke} has no percent sign and passes through for svg() to
    // expand later. The points go in as written, without any parsing here.
    for (const char* points : polylines)
        out += QStringLiteral("<polyline points='%1' {stroke}/>").arg(QString::fromLatin1(points));
    return out;
}

// Shared by figure.run and figure.mixed.cardio, so a change to a point moves both; the latter adds
// two level bars at the lower right, from x = 15 to 17 at y = 13.5 and from 14 to 17.5 at y = 16.
QString runner()
{
    // y grows downwards, as usual in SVG. The head has its centre at 12,3.2 and a radius of 1.6,
    // so it ends at y = 4.8, and the trunk begins below it at 11,6.8. The trunk ends at 8.8,11.8,
    // where both legs start, and the arms are one line that passes through 11,6.8. The round caps
    // and joins of the stroke attributes cover these joints.
    return head(12, 3.2) + lines({"11,6.8 8.8,11.8", "8.8,11.8 11.6,13.8 11,17.6", "8.8,11.8 6.8,14.6 3.6,15",
                                  "5.2,9 8,6.6 11,6.8 13,9.6 15.8,10"});
}

} // namespace

// Built by the first call and the same map from then on, so the helpers run during that build and
// not for each drawing. Names must differ: for a repeated one the map keeps a single entry without
// notice. dumbbell.fill is made of filled rects alone and looks the same at any weight; in
// figure.boxing just the two discs are filled, and they keep their size while the limbs thicken.
const std::map<QString, QString>& sportSymbolDrawings()
{
    // Most entries are a head, then lines, then extra SVG where straight lines do not do. Gear is
    // tied to the body by matching numbers: the cycle's wheels have their centres at 4.6,14.4 and
    // 15.4,14.4, where the first line begins and ends; the rope of figure.jumprope is a curve from
    // 6.2,10 to 13.8,10, the two ends of the arm line; the discs of figure.boxing, radius 1.4, are
    // centred within 0.9 of the ends of the arms. Move such points together.
    static const std::map<QString, QString> table = {
        {QStringLiteral("figure.run"), runner()},
         {QStringLiteral("figure.mixed.cardio"), runner() + lines({"15,13.5 17,13.5", "14,16 17.5,16"})},
          {QStringLiteral("figure.outdoor.cycle"),
              QStringLiteral("<circle cx='4.6' cy='14.4' r='3.2' {stroke}/><circle cx='15.4' cy='14.4' r='3.2' {stroke}/>") +
                  head(11.6, 2.8) +
                  lines(
                      {"4.6,14.4 8.4,8.6 12.6,8.6 15.4,14.4", "8.4,8.6 10.4,14.4 12.6,8.6", "10.8,5.4 9,8 11.6,10.4"})},
           {QStringLiteral("figure.pool.swim"),
                           head(15.6, 6.4) +
                               lines({"3,9.6 7.2,7.4 11.4,9 14,8.2", "7.2,7.4 9.6,4.4",
                                      "1.8,13.4 4.4,12 7,13.4 9.6,12 12.2,13.4 14.8,12 17.6,13.4",
                                      "1.8,16.8 4.4,15.4 7,16.8 9.6,15.4 12.2,16.8 14.8,15.4 17.6,16.8"})},
            {QStringLiteral("figure.hiking"),
                            head(9.6, 3.2) +
                                lines({"9,6.8 8.2,11.8", "8.2,11.8 10.6,14 10.2,17.6", "8.2,11.8 6.4,17.6",
                                       "6.8,9.6 9,6.8 11.6,9.2", "13.6,6.6 15.2,17.6"}) +
                                QStringLiteral("<rect x='4.6' y='6.6' width='2.6' height='4.4' rx='0.8' {stroke}/>")},
             {QStringLiteral("dumbbell.fill"),
                             QStringLiteral("<rect x='2' y='6' width='3' height='8' rx='1' fill='{c}'/>"
                        "<rect x='15' y='6' width='3' height='8' rx='1' fill='{c}'/>"
                        "<rect x='5' y='7.6' width='2' height='4.8' rx='0.6' fill='{c}'/>"
                        "<rect x='13' y='7.6' width='2' height='4.8' rx='0.6' fill='{c}'/>"
                        "<rect x='7' y='9.1' width='6' height='1.8' fill='{c}'/>")},
              {QStringLiteral("figure.rower"),
                              head(8.4, 5) + lines({"9,8.4 11,12.4 6.8,12.4", "11,12.4 14.4,10.6 16.8,12.6",
                                                    "9,8.4 13.2,9.4 16.4,6", "2,15.2 18,15.2"})},
               {QStringLiteral("figure.elliptical"),
                               head(10.4, 2.8) +
                                   lines({"10,6.4 9.4,11", "9.4,11 12,13.2 11.2,16.4", "9.4,11 7.8,14.4 6,16.4",
                                          "10,6.6 13.2,8.4 14.4,4.8", "4,17.4 16,17.4"}) +
                                   QStringLiteral("<ellipse cx='10' cy='16.4' rx='5' ry='1.4' {stroke}/>")},
                {QStringLiteral("figure.skiing.crosscountry"),
                                head(11, 2.8) +
                                    lines({"10.4,6.4 9,11", "9,11 12,13.8 13.4,16.4", "9,11 6.4,13.4 5,16.4",
                                           "7.4,8.6 10.4,6.4 13.4,8.8", "7.4,8.6 5,16.4", "13.4,8.8 15.6,16.4",
                                           "1.6,17.6 9,17.6", "10.4,17.6 18.4,17.6"})},
                 {QStringLiteral("figure.skiing.downhill"),
                                 head(12.8, 3.2) + lines({"12,6.6 9.8,10.2", "9.8,10.2 12.6,12.4 10.6,15",
                                                          "9.8,10.2 7.2,12.2 6.6,14.6", "8.2,7.8 12,6.6 14.8,8.8",
                                                          "2.4,12.8 17.2,18.2"})},
                  {QStringLiteral("figure.skating"),
                                  head(11.4, 2.8) +
                                      lines({"11,6.4 9.6,10.6", "9.6,10.6 11.4,13.6 10.6,16.4", "9.6,10.6 5.2,12.2",
                                             "6.6,7 11,6.4 15,8.2", "7.6,17.6 13.4,17.6"})},
                   {QStringLiteral("figure.stairs"),
                                   head(8.6, 3) +
                                       lines({"8.2,6.6 7.6,10.6", "7.6,10.6 10,11.6 10,14", "7.6,10.6 6,13.6",
                                              "5.6,9.2 8.2,6.6 10.6,8.6",
                                              "2,17.6 6,17.6 6,14.6 10,14.6 10,11.6 14,11.6 14,8.6 18,8.6"})},
                    {QStringLiteral("figure.highintensity.intervaltraining"),
                                    head(9.4, 3) +
                                        lines({"9,6.6 8.4,11", "8.4,11 11.4,12.4 10.4,16.6", "8.4,11 6,13.6 3.4,13.8",
                                               "5,7.8 9,6.6 12,4.4", "14.4,4 13.2,8.4 16,8.4 14.8,12.8"})},
                     {QStringLiteral("figure.strengthtraining.functional"),
                                     head(10, 4.4) +
                                         lines({"10,8 10,12", "10,12 7,14.4 7,17.6", "10,12 13,14.4 13,17.6",
                                                "6.4,8 13.6,8", "6.4,8 6.4,3.4", "13.6,8 13.6,3.4", "4,3.4 16,3.4"})},
                      {QStringLiteral("figure.jumprope"),
                          head(10, 3.4) +
                              lines(
                                  {"10,7 10,11.6", "10,11.6 8.4,15.4", "10,11.6 11.6,15.4", "6.2,10 10,7.2 13.8,10"}) +
                              QStringLiteral("<path d='M6.2,10 C2.6,13 3.8,18.6 10,18.6 C16.2,18.6 17.4,13 13.8,10' {stroke}/>")},
                       {QStringLiteral("figure.boxing"),
                           head(8.4, 3.4) +
                               lines({"8.4,7 8.8,11.6", "8.8,11.6 6.6,14.4 6.4,17.6", "8.8,11.6 11.4,14.2 12.4,17.6",
                                      "8.4,7.4 12.4,8.2 15.6,6.6", "8.4,7.4 10.4,10 12.8,9.6"}) +
                               QStringLiteral("<circle cx='16.4' cy='6.2' r='1.4' fill='{c}'/><circle cx='13.6' cy='9.6' r='1.4' fill='{c}'/>")},
                        {QStringLiteral("figure.yoga"),
                                        head(10, 2.8) + lines({"10,6.4 10,11.4", "10,11.4 5.6,12.6 9.4,16.4",
                                                               "10,11.4 14.4,12.6 10.6,16.4", "10,6.4 6.2,3.4",
                                                               "10,6.4 13.8,3.4", "3.6,17.6 16.4,17.6"})},
                         {QStringLiteral("figure.pilates"),
                                         head(4.4, 11.6) +
                                             lines({"6,12.6 12,14.2", "12,14.2 17,9.6", "12,14.2 16.4,14.6",
                                                    "6.8,12.6 9.6,9.4", "2,17 18,17"})},
                          {QStringLiteral("figure.flexibility"),
                                          head(10, 2.8) + lines({"10,6.4 10,11", "10,11 4.2,17.4", "10,11 15.8,17.4",
                                                                 "10,7.4 3.6,7.4", "10,7.4 16.4,7.4"})},
                           {QStringLiteral("figure.dance"),
                                           head(9, 3) + lines({"9.2,6.6 10.4,11", "10.4,11 8,14 8.6,17.6",
                                                               "10.4,11 14.6,12.6 16.6,15.4", "9.4,7.2 5.4,5.6 4.2,2.6",
                                                               "9.4,7.2 13.2,7.8 15.4,5.2"})},
                            {QStringLiteral("figure.taichi"),
                                            head(10, 3) + lines({"10,6.6 10,11.4", "10,11.4 6.6,13.6 5.4,17.6",
                                                                 "10,11.4 13.6,13.6 14.6,17.6", "10,7.4 14,9.2 16.6,8",
                                                                 "10,7.4 6.4,9.8 7.8,11.6"})},
                             {QStringLiteral("figure.soccer"),
                                             head(8.4, 3) +
                                                 lines({"8.4,6.6 8,11", "8,11 6,14 6.2,17.6", "8,11 11,12.8 13,11.4",
                                                        "5,8.8 8.4,6.6 11.6,8.6"}) +
                                                 QStringLiteral("<circle cx='15.4' cy='15.4' r='2.2' {stroke}/>")},
                              {QStringLiteral("figure.tennis"),
                                  head(8, 3) +
                                      lines({"8,6.6 8,11.4", "8,11.4 5.8,14.4 5.6,17.6", "8,11.4 10.4,14.4 11,17.6",
                                             "5,9.4 8,6.6 11.4,6", "11.4,6 13,4"}) +
                                      QStringLiteral("<ellipse cx='15' cy='2.6' rx='2.2' ry='1.6' {stroke}/>")},
                               {QStringLiteral("figure.basketball"),
                                   head(8.6, 4.4) +
                                       lines({"8.6,8 8.6,12.4", "8.6,12.4 6.4,15 6.8,18", "8.6,12.4 10.8,15 10.4,18",
                                              "8.6,8.6 12,5.4", "8.6,8.6 5.4,10.8"}) +
                                       QStringLiteral("<circle cx='14.4' cy='3.6' r='2.2' {stroke}/>")},
                                {QStringLiteral("figure.golf"),
                                                head(9, 3) + lines({"9,6.6 9.4,11.4", "9.4,11.4 7.4,14.6 7.6,17.6",
                                                                    "9.4,11.4 11.6,14.6 11.6,17.6", "9.2,7.8 12.4,10.6",
                                                                    "12.4,10.6 16.4,17.2 17.8,17"})},
                                 {QStringLiteral("figure.climbing"),
                                                 head(10.2, 5) +
                                                     lines({"10,8.6 9.4,12.4", "9.4,12.4 6.8,13.6 6.2,16.6",
                                                            "9.4,12.4 12.6,14.4 13,17.4", "10,8.6 7.2,6.4 7.6,3",
                                                            "10,8.6 13,8.2 14.4,5.4", "17.4,1.6 17.4,18.4"})},
                                  {QStringLiteral("figure.surfing"),
                                      head(10.4, 3) +
                                          lines({"10.2,6.6 9.6,10.8", "9.6,10.8 6.8,12.6 6.6,14.6",
                                                 "9.6,10.8 12.6,12.6 13.2,14.6", "5.8,7.4 10.2,6.6 14.4,8.4"}) +
                                          QStringLiteral("<path d='M2.4,16.2 C6,14.6 14,14.6 17.6,16.2 C14,17.8 6,17.8 2.4,16.2 Z' {stroke}/>")},
                                   {QStringLiteral("figure.equestrian.sports"),
                                        head(8.8, 2.4) +
                                            lines({"8.8,5.6 8.4,8.6 10.6,10.6", "8.8,6 11.4,7.4",
                                                   "4,12.8 6,9.6 13.6,9.6 16,7 17.8,8.6 15.6,10.4 14.6,12.8",
                                                   "5.6,12.4 4.6,17.6", "7.6,12.8 8.2,17.6", "12.6,12.8 12,17.6",
                                                   "14.6,12.8 15.4,17.6", "4,11 2,13.4"})},
                                  };
    // Callers get a reference to the static map and cannot change it; SymbolImages copies the
    // entries when it builds its table, so its later lookups do not come back here.
    return table;
}

} // namespace Platform
