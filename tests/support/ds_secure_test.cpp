// Machine-bound map files: written and read back on the same machine, refused on another
// machine, with a changed signature or a damaged payload, and kept inside the save area.
#include "engine/support/ds_secure.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/support/base64.h"
#include "engine/support/ds_json.h"
#include "tests/support/ds_test_support.h"

namespace {

// Secure save and load run here against two hooks that answer from these globals, so a test
// changes machine by assigning a string and all files land in a temporary folder. A saved file is
// 80 hexadecimal characters of signature followed by a Base64 payload of JSON. The tests save a
// sample map, then load it, alter its bytes or change what the signature is made from. The fixture
// must install the hooks before a save or load and put the machine id back afterwards.
std::string g_machine = "4c4c4544-0031-3610-8051-b2c04f4e3732";
std::string g_folder;

class DSSecure : public DSTest {
protected:
    void SetUp() override {
        DSTest::SetUp();
        // The process id keeps test processes running at once out of each other's folder. The
        // closing slash is needed because file names are appended directly.
        g_folder =
            (std::filesystem::temp_directory_path() / ("ds_secure_" + std::to_string(::getpid())))
                .string() +
            "/";
        std::filesystem::create_directories(g_folder);
        SDSSecureHooks hooks;
        // The lambda reads the global at each call, so assigning g_machine in the middle of a test
        // takes effect without setting the hooks again.
        hooks.machineId = [] { return g_machine; };
        hooks.saveFolder = []() -> std::optional<std::string> { return g_folder; };
        DS_SetSecureHooks(hooks);
    }
    void TearDown() override {
        DS_SetSecureHooks({});
        std::filesystem::remove_all(g_folder);
        // The global outlives the test, and RefusedFiles changes it; without this line the other
        // id would carry over into later tests of the same process.
        g_machine = "4c4c4544-0031-3610-8051-b2c04f4e3732";
        DSTest::TearDown();
    }
    // Binary mode keeps byte counts exact. A file that cannot be opened reads as an empty string.
    std::string File(const std::string& name) {
        std::ifstream in(g_folder + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Put(const std::string& name, const std::string& contents) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a load opens the file.
        std::ofstream(g_folder + name, std::ios::binary | std::ios::trunc) << contents;
    }
    // The contents are picked to strain the text form: quotes and a slash that may need escaping,
    // reals with many digits, and a nested list that belongs to the map once added.
    double Sample() {
        const double m = Num("ds_map_create", {});
        const double l = Num("ds_list_create", {});
        CallNone("ds_list_add", {l, 1, 0.1});
        Do("ds_map_add", {Real(m), Str("name"), Str("Ana \"q\" /")});
        Do("ds_map_add", {Real(m), Str("gold"), Real(1234.5678901)});
        Do("ds_map_add_list", {Real(m), Str("items"), Real(l)});
        return m;
    }
};

TEST_F(DSSecure, SavedMapLoadsAsANewEqualMap) {
    const double m = Sample();
    EXPECT_EQ(Num("ds_map_secure_save", {Real(m), Str("saves\\profile.dat")}), 0);
    // Saved with a backslash, found with a slash: the save has to turn the separator and create
    // the missing subfolder.
    const std::string file = File("saves/profile.dat");
    ASSERT_GT(file.size(), 80u);
    EXPECT_EQ(file.substr(0, 80), DS_MakeSecureHeader());
    EXPECT_EQ(file.substr(0, 80).find_first_not_of("0123456789abcdef"), std::string::npos);

    const double loaded = Num("ds_map_secure_load", {Str("saves/profile.dat")});
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, m);
    std::string a, b;
    // Ids differ between the two maps and their nested lists, so equality is judged on the encoded
    // contents.
    Json_EncodeMapToString(static_cast<int>(m), &a, true);
    Json_EncodeMapToString(static_cast<int>(loaded), &b, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Num("ds_map_find_value", {Real(loaded), Str("gold")}), 1234.5678901);
    const double items = Num("ds_map_find_value", {Real(loaded), Str("items")});
    EXPECT_EQ(Num("ds_list_find_value", {Real(items), Real(1)}), 0.1);
    CallNone("ds_map_destroy", {loaded});  // the nested list goes with it
    EXPECT_EQ(CallReal("ds_exists", {items, kDSTypeList}), 0);

    // Saving again replaces the whole file.
    const double small = Num("ds_map_create", {});
    // An empty map gives a shorter payload, so leftover bytes of the first save would show in the
    // size.
    Do("ds_map_secure_save", {Real(small), Str("saves/profile.dat")});
    EXPECT_LT(File("saves/profile.dat").size(), file.size());
}

TEST_F(DSSecure, RefusedFiles) {
    const double m = Sample();
    Do("ds_map_secure_save", {Real(m), Str("p.dat")});
    const std::string file = File("p.dat");
    struct {
        std::string contents;
        const char* what;
    } cases[] = {
        {std::string(1, file[0] == 'a' ? 'b' : 'a') + file.substr(1), "first signature character"},
        {file.substr(0, 79) + (file[79] == '0' ? "1" : "0") + file.substr(80), "last one"},
        {file.substr(0, 60), "shorter than the signature"},
        {file.substr(0, 80) + Base64_Encode("{\"a\":", 6), "payload that is no JSON"},
        {file.substr(0, 80) + Base64_Encode("[1]", 4), "payload that is no object"},
        {file.substr(0, 80), "no payload"},
    };
    for (auto& c : cases) {
        Put("bad.dat", c.contents);
        EXPECT_EQ(Num("ds_map_secure_load", {Str("bad.dat")}), -1) << c.what;
    }
    EXPECT_EQ(Num("ds_map_secure_load", {Str("missing.dat")}), -1);
    // The file itself is untouched here, so the refusal comes from the machine id alone.
    g_machine = "another-machine";
    EXPECT_EQ(Num("ds_map_secure_load", {Str("p.dat")}), -1);
}

TEST_F(DSSecure, NamesStayInsideTheSaveArea) {
    const double m = Sample();
    EXPECT_FALSE(DS_MapSecureSave(static_cast<int>(m), "../escape.dat"));
    EXPECT_FALSE(std::filesystem::exists(g_folder + "../escape.dat"));
    EXPECT_EQ(Num("ds_map_secure_load", {Str("/etc/hostname")}), -1);
    // No map has id 42. The save must fail before creating a file, not leave an empty one behind.
    EXPECT_FALSE(DS_MapSecureSave(42, "nomap.dat"));
    EXPECT_FALSE(std::filesystem::exists(g_folder + "nomap.dat"));
}

TEST_F(DSSecure, SignatureDependsOnTheKeysSetting) {
    const std::string standard = DS_MakeSecureHeader();
    EXPECT_EQ(standard.size(), 80u);
    SDSSecureSettings other;
    other.oddKey = 0x11;
    other.evenKey = 0x22;
    DS_SetSecureSettings(other);
    EXPECT_NE(DS_MakeSecureHeader(), standard);
    // The fixture does not reset these settings, so the test restores the defaults itself. The
    // last check also shows that the same settings give the same signature again.
    DS_SetSecureSettings({});
    EXPECT_EQ(DS_MakeSecureHeader(), standard);
}

}  // namespace
