// The binding language's scripts: dp_input_exec and its three wrappers, and the scanner's
// three steps as scripts over the controller's input_str and input_pos.
#include "game/bindings/input_language.h"

#include <optional>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Evaluates binding expressions with the evaluation state kept in the controller's input_
// variables. Bindings_InputExec fills that state, then reads a lone device term directly or runs a
// scanner over the text; the button, axis and position forms convert its result. The scripts for
// single scanner steps instead continue from the input_str and input_pos they find. Device terms
// on both paths are read by Bindings_InputRaw on the same controller.
CBindingScanner::TTermReader TermsOf(CObjectInstance* dp) {
    return [dp](const std::string& term) { return Bindings_InputRaw(dp, term); };
}

// A scanner over the controller's expression from its read position; the position is
// stored back when the step is done.
class CStateScanner {
public:
    explicit CStateScanner(CObjectInstance* dp)
        : dp_(dp),
          scanner_(gm::Get(dp, "input_str").Text(), gm::Get(dp, "input_pos").Int(), TermsOf(dp)) {}
    // Runs after the step's result has been formed, so input_pos moves on for a failed step too.
    ~CStateScanner() { gm::Set(dp_, "input_pos", scanner_.Position()); }
    CBindingScanner& operator*() { return scanner_; }

private:
    CObjectInstance* dp_;
    CBindingScanner scanner_;
};

// A failure comes back as text and a success as a real, so the calling script can tell them apart
// by type.
VMValue* ReturnValue(VMValue* result, const SBindingValue& v) {
    return v.failed ? gm::Return(result, v.error) : gm::Return(result, v.real);
}

VMValue* InputValues(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    CStateScanner scanner(self);
    return ReturnValue(result, (*scanner).Values(gm::ArgReal(argc, args, 0)));
}

VMValue* InputValue(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    CStateScanner scanner(self);
    return ReturnValue(result, (*scanner).Value());
}

VMValue* InputFunc(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    const gm::Value name = gm::Arg(argc, args, 0);
    // Function receives the address of this text, so it must live until the call ends. A name that
    // is not a string is passed as null, which differs from an empty name.
    const std::string text = name.Text();
    CStateScanner scanner(self);
    return ReturnValue(result, (*scanner).Function(name.IsString() ? &text : nullptr));
}

VMValue* InputExec(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    return gm::Return(result,
                      Bindings_InputExec(self, gm::Arg(argc, args, 0), gm::ArgReal(argc, args, 1)));
}

VMValue* InputButton(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    return gm::Return(result, Bindings_InputButton(self, gm::Arg(argc, args, 0)));
}

VMValue* InputAxis(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    return gm::Return(result, Bindings_InputAxis(self, gm::Arg(argc, args, 0)));
}

VMValue* InputPos(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    return gm::Return(result,
                      Bindings_InputPos(self, gm::Arg(argc, args, 0), gm::ArgReal(argc, args, 1),
                                        gm::ArgReal(argc, args, 2), gm::ArgReal(argc, args, 3)));
}

}  // namespace

double Bindings_InputExec(CObjectInstance* dp, const gm::Value& expression, double current) {
    // An expression that is not text (a cell never written) evaluates like the empty text.
    const std::string text = expression.IsString() ? expression.Text() : "";
    // A text goes in as text: a local player's every button sets it each frame.
    if (expression.IsString() && expression.Raw()->str)
        gm::SetText(dp, "input_str", expression.Text());
    else
        gm::Set(dp, "input_str", expression);
    // String positions count from 1 in the script language, and the scanner below starts at 1 as
    // well.
    gm::Set(dp, "input_pos", 1);
    // Must be set before evaluation, because mouse terms read it. Buttons and axes pass 0, a
    // position its current value.
    gm::Set(dp, "input_value", current);
    // The length is written before any term is read.
    SLoneTerm lone;
    // Stays empty for a lone term, which needs no scan; whether it holds a scanner picks the path
    // in the lines below.
    std::optional<CBindingScanner> scanner;
    if (!Binding_LoneTerm(text, &lone)) scanner.emplace(text, 1, TermsOf(dp));
    gm::Set(dp, "input_len", scanner ? scanner->Length() : lone.length);
    // Nothing is evaluated: input_pos stays at 1 and input_error is left untouched.
    if (scanner && scanner->Length() == 0) return 0;
    const SBindingValue r =
        scanner ? scanner->Values(0) : Bindings_InputRaw(dp, std::string(lone.name));
    // Both paths write position, length and error, so a script that looks at the state afterwards
    // finds the same variables set whichever ran.
    gm::Set(dp, "input_pos", scanner ? scanner->Position() : lone.End(r));
    gm::Set(dp, "input_error", r.failed ? r.error : std::string());
    // A failed expression and a true reading of 0 return the same number; input_error, emptied on
    // success, tells them apart.
    return r.failed ? 0 : r.real;
}

double Bindings_InputButton(CObjectInstance* dp, const gm::Value& expression) {
    return Binding_ButtonOf(Bindings_InputExec(dp, expression, 0));
}

namespace {

// Kind and pointer are checked before the text is parsed, so a cell that is no string is simply
// not a lone term.
bool LoneTermOf(const VMValue& expression, SLoneTerm* lone) {
    return expression.Kind() == KIND_STRING && expression.str &&
           Binding_LoneTerm(expression.str, lone);
}

}  // namespace

bool Bindings_IsLoneTerm(const gm::Value& expression) {
    SLoneTerm lone;
    return LoneTermOf(*expression.Raw(), &lone);
}

bool Bindings_LoneButton(CObjectInstance* dp, const VMValue& expression, double* held) {
    SLoneTerm lone;
    if (!LoneTermOf(expression, &lone)) return false;
    // A failed reading counts as 0, as in Bindings_InputExec, but its error text is dropped
    // because this path writes no state.
    const SBindingValue r = Bindings_InputRaw(dp, std::string(lone.name));
    *held = Binding_ButtonOf(r.failed ? 0 : r.real);
    return true;
}

double Bindings_InputAxis(CObjectInstance* dp, const gm::Value& expression) {
    return Binding_AxisOf(Bindings_InputExec(dp, expression, 0));
}

// current is used twice: as input_value while the expression is evaluated, and as the starting
// point for the conversion to a position.
double Bindings_InputPos(CObjectInstance* dp, const gm::Value& expression, double current,
                         double min, double max) {
    return Binding_PosOf(current, Bindings_InputExec(dp, expression, current), min, max);
}

// The values, value and func scripts need input_str and input_pos set beforehand; the other four
// set them from their own argument.
void Bindings_RegisterLanguage(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_exec", InputExec);
    table.AddScript("qvs_Script_dp_input_values", InputValues);
    table.AddScript("qvs_Script_dp_input_value", InputValue);
    table.AddScript("qvs_Script_dp_input_func", InputFunc);
    table.AddScript("qvs_Script_dp_input_button", InputButton);
    table.AddScript("qvs_Script_dp_input_axis", InputAxis);
    table.AddScript("qvs_Script_dp_input_pos", InputPos);
}
