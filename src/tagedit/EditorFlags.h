#pragma once
// The flags that keep the tag editor's own changes of its fields from being
// taken for the user's: `SuppressFieldWrites` stops field texts from flowing
// back into the grids, `ProgramSetsFields` marks a change of a field's text as
// the program's, `FieldsFilling` stops the tag switches from acting while the
// program sets them. One owner, and guards that restore the flag on every way
// out.
namespace sv {

class EditorFlags {
  public:
    bool SuppressFieldWrites() const { return suppressFieldWrites_; }
    void SetSuppressFieldWrites(bool on) { suppressFieldWrites_ = on; }
    bool FieldsFilling() const { return fieldsFilling_; }
    void SetFieldsFilling(bool on) { fieldsFilling_ = on; }
    // Any change of a field's text made while this is clear is the user's,
    // whoever made it: typed, pasted, or put there by assistive technology.
    bool ProgramSetsFields() const { return programSetsFields_; }

    // Sets a flag for its lifetime and gives it back its former state.
    class Hold {
      public:
        explicit Hold(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
        ~Hold() { flag_ = before_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        bool& flag_;
        bool before_;
    };
    // The program's own quiet change of fields: nothing flows back into the
    // grids, and no field takes it for the user's.
    class QuietHold {
      public:
        QuietHold(bool& suppress, bool& program) : suppress_(suppress), program_(program) {}

      private:
        Hold suppress_;
        Hold program_;
    };
    [[nodiscard]] QuietHold HoldSuppressFieldWrites() { return {suppressFieldWrites_, programSetsFields_}; }
    // A change of the program's that still flows into the rows as the user's would.
    [[nodiscard]] Hold HoldProgramSetsFields() { return Hold(programSetsFields_); }
    [[nodiscard]] Hold HoldFieldsFilling() { return Hold(fieldsFilling_); }

  private:
    bool suppressFieldWrites_ = false;
    bool programSetsFields_ = false;
    bool fieldsFilling_ = false;
};

}  // namespace sv
