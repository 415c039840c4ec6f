[playlist]
File1=/m/a & b.mp3
Title1=Кино - Ж-Band
Length1=187
File2=
Title2= - 
Length2=-1
NumberOfEntries=2
Version=2
