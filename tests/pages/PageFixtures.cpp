#include "PageFixtures.h"

#include "ImBasicInfoAdvTechPage.h"
#include "ImBasicInfoManufPage.h"
#include "ImMainTechLevelPage.h"

namespace PageFixture {

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    std::unique_ptr<QWidget> page;
    if (className == QLatin1String("ImBasicInfoAdvTechPage")) {
        page = std::make_unique<ImBasicInfoAdvTechPage>();
    } else if (className == QLatin1String("ImBasicInfoManufPage")) {
        page = std::make_unique<ImBasicInfoManufPage>();
    } else {
        page = std::make_unique<ImMainTechLevelPage>();
    }
    page->show();
    return page;
}

} // namespace PageFixture
