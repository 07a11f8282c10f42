/*
 * Describes four kinds of publication as X-macro lists of columns, checks, dates and rankings,
 * each set closed by a KEP_LIST_RECORD line. The records share their first four columns, two
 * titles, time and ranking, and add what is particular to their kind after them. Papers are the
 * strict case, with a filled check list and STARRED_RANKING; the other three have empty check
 * lists and use RANKING.
 */
#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// Representative papers, books, research reports and invited conference reports.

// Declarer_Paper: journal papers; every column is required.
#define KEP_COLUMNS_Declarer_Paper(C)                                                              \
    C(Text, titleChinese)                                                                          \
    C(Text, titleEnglish)                                                                          \
    C(Text, time)                                                                                  \
    C(Text, ranking)                                                                               \
    C(Text, journal)                                                                               \
    C(Text, startPageNumber)                                                                       \
    C(Text, endPageNumber)                                                                         \
    C(Text, impactFactor)                                                                          \
    C(Text, timesCited)
// Lists all 9 columns, so NEVER goes unused; a column added above needs an entry here to keep the
// rule that papers are complete. The numeric-looking columns, such as impactFactor and timesCited,
// are Text like the rest. The check lists of the other publications expand to nothing but keep the
// same two parameters, so they can be used in the same way.
#define KEP_CHECKS_Declarer_Paper(REQUIRED, NEVER)                                                 \
    REQUIRED(titleChinese)                                                                         \
    REQUIRED(titleEnglish) REQUIRED(time) REQUIRED(ranking) REQUIRED(journal)                      \
        REQUIRED(startPageNumber) REQUIRED(endPageNumber) REQUIRED(impactFactor)                   \
            REQUIRED(timesCited)
// Only the year of publication is asked for, with Past as the bound, as in the other records of
// this header. The column is also REQUIRED, so for papers the date rule comes on top of the
// presence check.
#define KEP_DATES_Declarer_Paper(DATE, DATE_OR_NOW) DATE(time, Year, Past)
// Papers are the one record here that uses STARRED_RANKING; giving them RANKING would put them
// under the rule for books and reports. Both parameters are declared although each list uses just
// one, so that every rankings list is called alike.
#define KEP_RANKINGS_Declarer_Paper(RANKING, STARRED_RANKING) STARRED_RANKING(ranking)
// Passes the bare name that the four lists above end in. KEP_LIST_RECORD also closes records with
// no rankings list, such as Declarer_EducationBackground, so that list is an optional addition to
// the other three.
KEP_LIST_RECORD(Declarer_Paper)

// Declarer_Book: books.
#define KEP_COLUMNS_Declarer_Book(C)                                                               \
    C(Text, titleChinese)                                                                          \
    C(Text, titleEnglish)                                                                          \
    C(Text, time)                                                                                  \
    C(Text, ranking)                                                                               \
    C(Text, publisher)                                                                             \
    C(Text, placeOfPublication)
#define KEP_CHECKS_Declarer_Book(REQUIRED, NEVER)
#define KEP_DATES_Declarer_Book(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_Book(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_Book)

// Declarer_ResearchReport: research and technical reports.
#define KEP_COLUMNS_Declarer_ResearchReport(C)                                                     \
    C(Text, titleChinese)                                                                          \
    C(Text, titleEnglish)                                                                          \
    C(Text, time)                                                                                  \
    C(Text, ranking)
#define KEP_CHECKS_Declarer_ResearchReport(REQUIRED, NEVER)
#define KEP_DATES_Declarer_ResearchReport(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_ResearchReport(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ResearchReport)

// Declarer_InvitationReport: invited reports at academic conferences.
#define KEP_COLUMNS_Declarer_InvitationReport(C)                                                   \
    C(Text, titleChinese)                                                                          \
    C(Text, titleEnglish)                                                                          \
    C(Text, time)                                                                                  \
    C(Text, ranking)                                                                               \
    C(Text, conferenceName)                                                                        \
    C(Text, conferenceVenue)
#define KEP_CHECKS_Declarer_InvitationReport(REQUIRED, NEVER)
#define KEP_DATES_Declarer_InvitationReport(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_InvitationReport(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_InvitationReport)
// clang-format on
