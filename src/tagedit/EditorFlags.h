#pragma once
// The two flags that keep the tag editor's own changes of its fields from
// being taken for the user's: `SuppressFieldWrites` stops field texts from
// flowing back into the grids, `FieldsFilling` stops the tag switches from
// acting while the program sets them. One owner, and guards that restore the
// flag on every way out.
namespace sv {

class EditorFlags {
  public:
    bool SuppressFieldWrites() const { return suppressFieldWrites_; }
    void SetSuppressFieldWrites(bool on) { suppressFieldWrites_ = on; }
    bool FieldsFilling() const { return fieldsFilling_; }
    void SetFieldsFilling(bool on) { fieldsFilling_ = on; }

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
    [[nodiscard]] Hold HoldSuppressFieldWrites() { return Hold(suppressFieldWrites_); }
    [[nodiscard]] Hold HoldFieldsFilling() { return Hold(fieldsFilling_); }

  private:
    bool suppressFieldWrites_ = false;
    bool fieldsFilling_ = false;
};

}  // namespace sv
