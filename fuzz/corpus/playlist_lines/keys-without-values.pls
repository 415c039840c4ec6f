[playlist]
File1=
Title1
Length1=
File2=x
NumberOfEntries=
=
