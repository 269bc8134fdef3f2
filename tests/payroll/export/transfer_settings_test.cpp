// Transfer/xml.ini: what is written, what is read back, and old files.
#include <QFile>

#include <gtest/gtest.h>

#include "core/platform/text_encoding.h"
#include "payroll/export/transfer_settings.h"
#include "tests/support/temp_folder.h"

namespace {

// Saves and loads the export's choice of fields in a temporary folder, comparing either the file's
// decoded text or the settings read back. The counts in the file hold the last index and not the
// number of entries: KimlikCount=1 stands for two fields. An empty list and a list of one field
// therefore both have the count 0, and the empty name at index 0 tells them apart.
class TransferSettingsTest : public ::testing::Test {
protected:
    // Decoded from Windows-1254, the encoding of the file, so that letters such as Ç compare as
    // text.
    QString text() const { return decodeWindows1254(folder.read("Transfer/xml.ini")); }

    // Declared before path, whose initialiser asks it for the folder.
    TempFolder folder;
    const QString path = xmlSettingsPath(folder.path());
};

TEST_F(TransferSettingsTest, TheFileLivesInTheTransferFolder)
{
    EXPECT_EQ(xmlSettingsPath("/opt/tulvanex"), "/opt/tulvanex/Transfer/xml.ini");
}

TEST_F(TransferSettingsTest, AnEmptyWageListIsWrittenAsOneEmptyEntryAndReadsBackEmpty)
{
    // GIRIS stands twice in the timesheet list: a repeated field must survive the round trip in
    // its place, not be merged.
    const XmlTransferSettings settings{"/home/ik/aktarim.xml",
                                       {{"PKNO", "Kart No"}, {"AD", "Adi"}},
                                       {{"GIRIS", "Gir St"}, {"SAAT3", "NÇ"}, {"GIRIS", "Gir St"}},
                                       {}};
    ASSERT_TRUE(saveXmlSettings(path, settings));
    // The whole text is compared, so the order of keys, their spelling and the line ends are fixed
    // too.
    EXPECT_EQ(text(), "[xml]\r\n"
                      "FileName=/home/ik/aktarim.xml\r\n"
                      "KimlikCount=1\r\n"
                      "PuantajCount=2\r\n"
                      "Ucretcount=0\r\n"
                      "[Kimlik]\r\n"
                      "FieldName0=PKNO\r\n"
                      "FieldDefination0=Kart No\r\n"
                      "FieldName1=AD\r\n"
                      "FieldDefination1=Adi\r\n"
                      "[Puantaj]\r\n"
                      "FieldName0=GIRIS\r\n"
                      "FieldDefination0=Gir St\r\n"
                      "FieldName1=SAAT3\r\n"
                      "FieldDefination1=NÇ\r\n"
                      "FieldName2=GIRIS\r\n"
                      "FieldDefination2=Gir St\r\n"
                      "[Ucret]\r\n"
                      "FieldName0=\r\n"
                      "FieldDefination0=\r\n");
    XmlTransferSettings read;
    ASSERT_TRUE(loadXmlSettings(path, read));
    EXPECT_EQ(read, settings);
}

TEST_F(TransferSettingsTest, AMissingFileGivesEmptyListsAndNoFileName)
{
    // Filled beforehand, so that the test fails if loading leaves old entries in place. A missing
    // file still counts as a successful load.
    XmlTransferSettings read{"eski", {{"AD", "Adi"}}, {{"GIRIS", "Gir St"}}, {{"NCSAAT", "NC St"}}};
    ASSERT_TRUE(loadXmlSettings(path, read));
    EXPECT_EQ(read, XmlTransferSettings{});
}

TEST_F(TransferSettingsTest, KeysAreReadWithoutRegardToCaseAndMissingOnesAreEmpty)
{
    // The section names differ in case as well. KimlikCount 1 calls for the indexes 0 and 1, and
    // index 1 has no FieldDefination, so its caption reads as empty.
    folder.write("Transfer/xml.ini",
                 encodeWindows1254("[XML]\r\nfilename=C:\\Aktarim\\ocak.xml\r\n"
                                   "kimlikcount=1\r\nUcretCount=0\r\n"
                                   "[kimlik]\r\nfieldname0=SOYAD\r\nFIELDDEFINATION0=Soyadı\r\n"
                                   "FieldName1=AD\r\n"
                                   "[ucret]\r\nFieldName0=NCUCRET\r\nFieldDefination0=NÇ Ucr\r\n"));
    XmlTransferSettings read;
    ASSERT_TRUE(loadXmlSettings(path, read));
    EXPECT_EQ(read.fileName, "C:\\Aktarim\\ocak.xml");
    EXPECT_EQ(read.kimlik, (QList<BordroField>{{"SOYAD", "Soyadı"}, {"AD", ""}}));
    EXPECT_TRUE(read.puantaj.isEmpty()); // no count, no entries
    EXPECT_EQ(read.ucret, (QList<BordroField>{{"NCUCRET", "NÇ Ucr"}}));
}

TEST_F(TransferSettingsTest, SavingKeepsTheOneCountKeyAndWhatElseTheFileHolds)
{
    // The count key is already there in another spelling than a new file gets (UcretCount, not
    // Ucretcount). One wage field turns its 3 into 0.
    folder.write("Transfer/xml.ini", encodeWindows1254("; not\r\n[xml]\r\nUcretCount=3\r\nBaska=1\r\n"));
    ASSERT_TRUE(
        saveXmlSettings(path, {"a.xml", {{"AD", "Adi"}}, {{"GIRIS", "Gir St"}}, {{"NCGUN", "NÇ Gn"}}}));
    const QString written = text();
    EXPECT_TRUE(written.startsWith("; not\r\n[xml]\r\nUcretCount=0\r\nBaska=1\r\n")) << written.toStdString();
    // One count for each of the three lists; a second wage key beside the old one would make four.
    EXPECT_EQ(written.count("count=", Qt::CaseInsensitive), 3);
    XmlTransferSettings read;
    ASSERT_TRUE(loadXmlSettings(path, read));
    EXPECT_EQ(read.ucret, (QList<BordroField>{{"NCGUN", "NÇ Gn"}}));
}

TEST_F(TransferSettingsTest, ACountBeyondTheListSizeIsCut)
{
    // Without the cut, 100000 would ask for 100001 entries. The file has no [Kimlik] section, so
    // the size comes from the count alone. A negative count gives no entries.
    folder.write("Transfer/xml.ini", "[xml]\r\nKimlikCount=100000\r\nPuantajCount=-4\r\n");
    XmlTransferSettings read;
    ASSERT_TRUE(loadXmlSettings(path, read));
    EXPECT_EQ(read.kimlik.size(), kMaxChosenFields);
    EXPECT_TRUE(read.puantaj.isEmpty());
}

} // namespace
